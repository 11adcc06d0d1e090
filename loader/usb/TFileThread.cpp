/*
 * Starts, signals and joins the one thread that executes a derived worker's run().
 */
#include "loader/usb/TFileThread.h"

namespace tarvo {

TFileThread::TFileThread(HidDevice* device, char mode, const HidApi& api, Clock& clock)
    : device_(device), mode_(mode), api_(api), clock_(clock) {}

void TFileThread::Stop() {
    {
        // Taking the lock keeps a worker from missing the wake-up between checking the flag and
        // falling asleep.
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    wake_.notify_all();
}

void TFileThread::join() {
    if (thread_.joinable())
        thread_.join();
}

void TFileThread::start() {
    thread_ = std::thread([this] { run(); });
}

} // namespace tarvo
