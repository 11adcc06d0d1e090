#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

namespace tarvo {

// Every pause and wait of the serial and USB code goes through a Clock, so that
// protocol tests run on virtual time and benchmarks on real time.
class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary fixed start.
    virtual std::int64_t now() const = 0;
    // Pauses the calling thread; a negative time counts as 0.
    virtual void sleep(std::int64_t ms) = 0;
};

// Monotonic wall time.
class RealClock final : public Clock {
  public:
    std::int64_t now() const override;
    void sleep(std::int64_t ms) override;
};

// Time that moves only when someone sleeps or advances it. Thread-safe; it keeps
// the list of sleeps so tests can assert the exact sequence of pauses.
class VirtualClock final : public Clock {
  public:
    std::int64_t now() const override;
    void sleep(std::int64_t ms) override;
    // Moves time on without recording a sleep (a fake device waiting for data).
    void advance(std::int64_t ms);
    std::vector<std::int64_t> sleeps() const;
    void clearSleeps();

  private:
    mutable std::mutex mutex_;
    std::int64_t now_ = 0;
    std::vector<std::int64_t> sleeps_;
};

} // namespace tarvo
