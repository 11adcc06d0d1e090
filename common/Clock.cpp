#include "common/Clock.h"

#include <thread>
#ifdef _WIN32
#include <windows.h>

#include <timeapi.h>
#endif

namespace tarvo {

std::int64_t RealClock::now() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

#ifdef _WIN32
namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// Sleep() and the waits under std::this_thread end on the system's timer tick,
// 15.6 ms unless some program asked for more; the serial link's 10 ms pauses
// would become 15.6 ms ones. A high-resolution waitable timer (Windows 10 1803
// and later) keeps them exact without touching the whole system's tick; where
// there is none the tick is raised to 1 ms for the length of the pause.
bool sleepOnHighResolutionTimer(std::int64_t ms) {
    const HANDLE timer = ::CreateWaitableTimerExW(
        nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (timer == nullptr)
        return false;
    LARGE_INTEGER due;
    due.QuadPart = -ms * 10000; // relative, in 100 ns units
    const bool waited = ::SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE) &&
                        ::WaitForSingleObject(timer, INFINITE) == WAIT_OBJECT_0;
    ::CloseHandle(timer);
    return waited;
}

void sleepOnRaisedTick(std::int64_t ms) {
    const bool raised = ::timeBeginPeriod(1) == TIMERR_NOERROR;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    if (raised)
        ::timeEndPeriod(1);
}

} // namespace

void RealClock::sleep(std::int64_t ms) {
    if (ms <= 0)
        return;
    if (!sleepOnHighResolutionTimer(ms))
        sleepOnRaisedTick(ms);
}
#else
void RealClock::sleep(std::int64_t ms) {
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
#endif

std::int64_t VirtualClock::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void VirtualClock::sleep(std::int64_t ms) {
    if (ms < 0)
        ms = 0;
    std::lock_guard lock(mutex_);
    sleeps_.push_back(ms);
    now_ += ms;
}

void VirtualClock::advance(std::int64_t ms) {
    if (ms < 0)
        return;
    std::lock_guard lock(mutex_);
    now_ += ms;
}

std::vector<std::int64_t> VirtualClock::sleeps() const {
    std::lock_guard lock(mutex_);
    return sleeps_;
}

void VirtualClock::clearSleeps() {
    std::lock_guard lock(mutex_);
    sleeps_.clear();
}

} // namespace tarvo
