#pragma once

#include "loader/usb/ByteRing.h"
#include "loader/usb/TFileThread.h"

#include <cstddef>
#include <cstdint>

namespace tarvo {

// Sends queued bytes to the device: packs up to 63 of them into each output report,
// writes it, pauses 10 ms, and sleeps on its signal while nothing is queued.
class TFileWriteThread final : public TFileThread {
  public:
    TFileWriteThread(HidDevice* device, char mode, const HidApi& api, Clock& clock);
    ~TFileWriteThread() override;

    // Queues count bytes, or drops them all when they do not fit in the ring.
    void Queue(std::size_t count, const std::uint8_t* bytes);
    // Bytes queued and not yet written; the report being written counts.
    std::size_t Pending() const;

  private:
    void run() override;

    ByteRing ring_;
    std::size_t inFlight_ = 0;
};

} // namespace tarvo
