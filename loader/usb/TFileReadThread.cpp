/*
 * Moves the stream bytes of incoming reports from the device into a ring on a worker thread, while
 * another thread takes them out through Available and ReadByte. The mutex guards the ring and the
 * stop flag.
 */
#include "loader/usb/TFileReadThread.h"

#include "loader/usb/HidReport.h"

#include <array>

namespace tarvo {

namespace {
constexpr int kReadTimeoutMs = 50;
}

TFileReadThread::TFileReadThread(HidDevice* device, char mode, const HidApi& api, Clock& clock)
    : TFileThread(device, mode, api, clock) {
    // Started last, when ring_ already exists for run() to use.
    start();
}

TFileReadThread::~TFileReadThread() {
    Stop();
    join();
}

std::size_t TFileReadThread::Available() const {
    std::lock_guard lock(mutex_);
    return ring_.size();
}

std::uint8_t TFileReadThread::ReadByte() {
    std::lock_guard lock(mutex_);
    return ring_.pop();
}

void TFileReadThread::run() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopRequested_)
                return;
        }
        // One spare byte beyond the 64-byte report, as if the ID were included.
        std::array<std::uint8_t, kHidInputReportSize + 1> report{};
        // The lock is not held here, so callers never wait out the time-out.
        const int received =
            api_.read_timeout(device_, report.data(), report.size(), kReadTimeoutMs);
        if (received < 0) {
            // hidapi handles do not recover from an error: wait for the end.
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopRequested_; });
            return;
        }
        // A time-out gives 0 and is skipped. With 64 bytes received and a count of 5, bytes 1 to 5
        // are stored.
        const std::size_t length =
            HidInputStreamLength(report.data(), static_cast<std::size_t>(received));
        if (length == 0)
            continue;
        std::lock_guard lock(mutex_);
        ring_.put(report.data() + 1, length);
    }
}

} // namespace tarvo
