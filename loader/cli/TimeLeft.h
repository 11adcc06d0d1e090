#pragma once

#include "common/Clock.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tarvo {

// The time left of a download or an upgrade, from the rate measured since its
// first step: what comes before it (the start of the write mode, the erase) is
// no part of the rate.
//
// Without weights each step ends an equal piece of work (a byte sent). With
// weights, one for each step, the step begins a piece of work expected to take
// its weight (an upgrade's block: a blank one takes a short pause, a written one
// nearly a second): the time left is the weight of the pieces still to come,
// scaled by how long the pieces so far took against theirs.
class TimeLeft {
  public:
    // A new job: no rate, no weights.
    void reset();
    void weigh(std::vector<std::int64_t> weights);
    // Called at each step: notes the first one and its time (the clock is
    // looked at only then).
    void noteStep(int position, Clock& clock);
    // At `position` of `all` steps at `nowMs`: the time left, or nothing until
    // a step after the first has come and time has passed.
    std::optional<std::int64_t> at(int position, int all, std::int64_t nowMs) const;

  private:
    std::vector<std::int64_t> weights_;
    std::optional<int> firstPosition_;
    std::int64_t firstMs_ = 0;
};

} // namespace tarvo
