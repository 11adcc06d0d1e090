/*
 * Checks that a virtual clock adds up its pauses and keeps a list of them.
 */
#include "common/Clock.h"

#include <gtest/gtest.h>

using tarvo::VirtualClock;

TEST(VirtualClock, SleepsMoveTimeAndAreRecorded) {
    VirtualClock clock;
    clock.sleep(10);
    clock.sleep(-5); // a negative pause counts as none
    clock.advance(7);
    clock.sleep(100);
    // 10 + 0 + 7 + 100; advance moves the time but leaves no entry among the sleeps.
    EXPECT_EQ(clock.now(), 117);
    EXPECT_EQ(clock.sleeps(), (std::vector<std::int64_t>{10, 0, 100}));
    clock.clearSleeps();
    EXPECT_TRUE(clock.sleeps().empty());
}
