#include "loader/cli/TimeLeft.h"

#include "loader/cli/ProgressLine.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace tarvo {

void TimeLeft::reset() {
    weights_.clear();
    firstPosition_.reset();
    firstMs_ = 0;
}

void TimeLeft::weigh(std::vector<std::int64_t> weights) {
    weights_ = std::move(weights);
}

void TimeLeft::noteStep(int position, Clock& clock) {
    if (position > 0 && !firstPosition_) {
        firstPosition_ = position;
        firstMs_ = clock.now();
    }
}

std::optional<std::int64_t> TimeLeft::at(int position, int all, std::int64_t nowMs) const {
    if (!firstPosition_ || all <= 0)
        return std::nullopt;
    const int first = std::min(*firstPosition_, all);
    const int done = std::clamp(position, first, all);
    const std::int64_t elapsed = nowMs - firstMs_;
    if (weights_.size() != static_cast<std::size_t>(all))
        return EstimatedMsLeft(done - first, all - first, elapsed);
    // Step n (from 1) begins the piece weights_[n - 1]: since the first step the
    // pieces it and the steps after it began are done, save the one begun last.
    const auto piece = [this](int step) { return weights_.begin() + (step - 1); };
    const std::int64_t measured = std::accumulate(piece(first), piece(done), std::int64_t{0});
    const std::int64_t ahead = std::accumulate(piece(done), weights_.end(), std::int64_t{0});
    return EstimatedMsLeft(measured, measured + ahead, elapsed);
}

} // namespace tarvo
