/*
 * Formats the progress of a job as one line of text and estimates the time left from the rate so
 * far.
 */
#include "loader/cli/ProgressLine.h"

#include <algorithm>
#include <cstdio>

namespace tarvo {

namespace {

constexpr int kBarWidth = 30;

} // namespace

std::string ProgressLineText(const ProgressState& state) {
    // Bounds `all` first, since the clamp below needs an upper limit of at least 0.
    const int all = std::max(state.all, 0);
    const int done = std::clamp(state.done, 0, all);
    // Multiplied in 64 bits and rounded down, so 100% shows only when all is done. 66 of 220 gives
    // 30% and 9 filled places.
    const int percent = all == 0 ? 0 : static_cast<int>(std::int64_t{done} * 100 / all);
    const int filled = all == 0 ? 0 : static_cast<int>(std::int64_t{done} * kBarWidth / all);
    std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(kBarWidth - filled), '-') + "]";
    char text[96];
    // The unit is a string_view with no promised end mark, so its length is passed, cut to 16
    // characters.
    std::snprintf(text, sizeof text, " %3d%%  %d/%d %.*s", percent, done, all,
                  static_cast<int>(std::min<std::size_t>(state.unit.size(), 16)),
                  state.unit.data());
    line += text;
    if (state.msLeft && done < all) {
        // Whole seconds, rounded up, so the last second still shows 0:01.
        const std::int64_t seconds = (std::max<std::int64_t>(*state.msLeft, 0) + 999) / 1000;
        std::snprintf(text, sizeof text, ", %lld:%02lld left", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
        line += text;
    }
    return line;
}

std::optional<std::int64_t> EstimatedMsLeft(std::int64_t done, std::int64_t all,
                                            std::int64_t elapsedMs) {
    if (done <= 0 || elapsedMs <= 0 || all < done)
        return std::nullopt;
    // 66 of 220 in 3000 ms leaves 3000 * 154 / 66 = 7000 ms. When all is done the result is 0, not
    // nothing.
    return elapsedMs * (all - done) / done;
}

} // namespace tarvo
