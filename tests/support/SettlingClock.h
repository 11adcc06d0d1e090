#pragma once

#include "common/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace tarvo::test {

// Virtual time for the thread that drives the serial line and the HID link.
// Before each of that thread's pauses it waits until `settled` says the HID
// link has settled (every queued byte written, every answer read into the
// link's ring: what the pause gives the real device), then calls `onPause`,
// then lets `time` advance. The pauses of other threads (the HID link's
// workers) take no virtual time and are not recorded.
class SettlingClock final : public Clock {
  public:
    explicit SettlingClock(VirtualClock& time, std::function<bool()> settledWhen = {})
        : settled(std::move(settledWhen)), time_(time) {}

    std::int64_t now() const override { return time_.now(); }
    void sleep(std::int64_t ms) override {
        if (std::this_thread::get_id() != owner_)
            return;
        settle();
        if (onPause)
            onPause();
        time_.sleep(ms);
    }

    // Waits until `settled` holds; at once without one.
    void settle() {
        // A bound only so that a broken link fails the test instead of hanging it.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (settled && !settled()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                ADD_FAILURE() << "the HID link never settled";
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

    std::function<bool()> settled;
    std::function<void()> onPause;

  private:
    VirtualClock& time_;
    std::thread::id owner_ = std::this_thread::get_id();
};

} // namespace tarvo::test
