#include "loader/usb/TFileWriteThread.h"

#include "loader/usb/HidReport.h"

#include <algorithm>
#include <array>

namespace tarvo {

namespace {
constexpr std::int64_t kPauseAfterReportMs = 10;
}

TFileWriteThread::TFileWriteThread(HidDevice* device, char mode, const HidApi& api, Clock& clock)
    : TFileThread(device, mode, api, clock) {
    start();
}

TFileWriteThread::~TFileWriteThread() {
    Stop();
    join();
}

void TFileWriteThread::Queue(std::size_t count, const std::uint8_t* bytes) {
    {
        std::lock_guard lock(mutex_);
        ring_.put(bytes, count);
    }
    wake_.notify_all();
}

std::size_t TFileWriteThread::Pending() const {
    std::lock_guard lock(mutex_);
    return ring_.size() + inFlight_;
}

void TFileWriteThread::run() {
    std::unique_lock lock(mutex_);
    while (!stopRequested_) {
        const std::size_t count = std::min(ring_.size(), kHidStreamBytesPerReport);
        if (count == 0) {
            wake_.wait(lock, [this] { return stopRequested_ || !ring_.empty(); });
            continue;
        }
        std::array<std::uint8_t, kHidOutputReportSize> report{};
        report[kHidOutputCountIndex] = static_cast<std::uint8_t>(count);
        ring_.take(report.data() + kHidOutputCountIndex + 1, count);
        inFlight_ = count;
        lock.unlock();
        // The outcome is not examined: a lost report shows up to the protocol as a
        // missing answer. The write returns when it is done, so the next report never
        // overlaps this one.
        api_.write(device_, report.data(), report.size());
        clock_.sleep(kPauseAfterReportMs);
        lock.lock();
        inFlight_ = 0;
    }
}

} // namespace tarvo
