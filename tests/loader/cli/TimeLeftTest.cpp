// The time left of a download or an upgrade, fed with the timelines they have.

#include "loader/cli/TimeLeft.h"
#include "common/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tarvo::test {
namespace {

TEST(TimeLeft, WithoutWeightsFollowsTheRateFromTheFirstStep) {
    VirtualClock clock;
    TimeLeft left;
    left.reset();
    EXPECT_EQ(left.at(0, 10, clock.now()), std::nullopt) << "no step yet";
    // The first step comes late (the write mode starts): the rate is measured
    // from it on.
    clock.sleep(5000);
    left.noteStep(1, clock);
    EXPECT_EQ(left.at(1, 10, clock.now()), std::nullopt) << "no rate yet";
    for (int position = 2; position <= 10; ++position) {
        clock.sleep(1000);
        left.noteStep(position, clock);
        EXPECT_EQ(left.at(position, 10, clock.now()), (10 - position) * 1000) << position;
    }
}

// An upgrade: each step begins a block; a written block takes nearly a second,
// a blank one a short pause. A link slower than the fixed waits (here by half)
// scales them all.
TEST(TimeLeft, WithWeightsTheBlocksStillToComeCount) {
    constexpr int kBlocks = 109;
    std::vector<std::int64_t> weights;
    for (int k = 0; k < kBlocks; ++k)
        weights.push_back((k % 2 == 0 ? 100 : 10) + (k < 17 ? 830 : 0));
    std::vector<std::int64_t> taken;
    for (std::int64_t weight : weights)
        taken.push_back(weight * 3 / 2);

    VirtualClock clock;
    TimeLeft left;
    left.reset();
    left.weigh(weights);
    clock.sleep(1000); // the erase
    for (int position = 1; position <= kBlocks; ++position) {
        left.noteStep(position, clock);
        std::int64_t truth = 0;
        for (int k = position - 1; k < kBlocks; ++k)
            truth += taken[static_cast<std::size_t>(k)];
        const std::optional<std::int64_t> estimate = left.at(position, kBlocks, clock.now());
        if (position == 1)
            EXPECT_EQ(estimate, std::nullopt);
        else
            EXPECT_EQ(estimate, truth) << position;
        clock.sleep(taken[static_cast<std::size_t>(position - 1)]);
    }
}

TEST(TimeLeft, WeightsForAnotherNumberOfStepsAreNotUsed) {
    VirtualClock clock;
    TimeLeft left;
    left.reset();
    left.weigh({1000, 1});
    left.noteStep(1, clock);
    clock.sleep(1000);
    EXPECT_EQ(left.at(2, 4, clock.now()), 2000);
}

TEST(TimeLeft, ResetForgetsTheFirstStepAndTheWeights) {
    VirtualClock clock;
    TimeLeft left;
    left.weigh({1, 1, 1000});
    left.noteStep(1, clock);
    clock.sleep(5000);
    left.reset();
    left.noteStep(1, clock);
    clock.sleep(1000);
    EXPECT_EQ(left.at(2, 3, clock.now()), 1000);
}

} // namespace
} // namespace tarvo::test
