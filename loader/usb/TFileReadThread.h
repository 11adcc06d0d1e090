#pragma once

#include "loader/usb/ByteRing.h"
#include "loader/usb/TFileThread.h"

#include <cstddef>
#include <cstdint>

namespace tarvo {

// Receives input reports and appends their stream bytes to its ring. It reads with a
// time-out of 50 ms so that it notices Stop. A report that does not fit is dropped
// whole. After a read error (the device is gone) it reads no more and waits for Stop.
class TFileReadThread final : public TFileThread {
  public:
    TFileReadThread(HidDevice* device, char mode, const HidApi& api, Clock& clock);
    ~TFileReadThread() override;

    // Number of received bytes waiting (0-1023).
    std::size_t Available() const;
    // The oldest waiting byte, or 0 when nothing is waiting.
    std::uint8_t ReadByte();

  private:
    void run() override;

    ByteRing ring_;
};

} // namespace tarvo
