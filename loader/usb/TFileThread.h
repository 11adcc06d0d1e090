#pragma once

#include "common/Clock.h"
#include "loader/usb/HidApi.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tarvo {

// Common part of the two HID workers: the device they move reports on, the framing
// mode ('U', the counted byte-stream reports; the link always uses it), a lock, a
// wake-up signal and the stop flag. Each derived worker starts its thread at the end
// of its constructor and stops and joins it in its destructor.
class TFileThread {
  public:
    TFileThread(const TFileThread&) = delete;
    TFileThread& operator=(const TFileThread&) = delete;
    virtual ~TFileThread() = default;

    // Sets the stop flag, then wakes the thread. The thread ends at its next check.
    void Stop();
    // Waits for the thread to end (after Stop).
    void join();
    char mode() const { return mode_; }

  protected:
    TFileThread(HidDevice* device, char mode, const HidApi& api, Clock& clock);

    void start();
    virtual void run() = 0;

    HidDevice* const device_;
    const char mode_;
    const HidApi& api_;
    Clock& clock_;

    // Guards the derived worker's ring and the stop flag.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopRequested_ = false;

  private:
    std::thread thread_;
};

} // namespace tarvo
