#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Where a download or an upgrade stands.
struct ProgressState {
    int done = 0;
    int all = 0;
    std::string_view unit; // "bytes", "blocks"
    // From the rate so far; nothing until there is a rate.
    std::optional<std::int64_t> msLeft;
};

// One line of plain ASCII: a bar of 30, the percentage, done of all with the
// unit, and the time left while there is some, for example
// "[#########---------------------]  30%  66/220 bytes, 0:07 left".
std::string ProgressLineText(const ProgressState& state);

// The time left after `done` of `all` (steps, or their weights) took
// `elapsedMs`, at the same rate; nothing before the first step or before any
// time has passed.
std::optional<std::int64_t> EstimatedMsLeft(std::int64_t done, std::int64_t all,
                                            std::int64_t elapsedMs);

} // namespace tarvo
