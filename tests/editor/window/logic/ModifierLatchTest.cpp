#include "editor/window/logic/ModifierLatch.h"
#include "editor/model/KeyboardStateSource.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(ModifierLatchTest, ButtonsSetAndClearTheirOwnFlags) {
    ModifierLatch latch;
    EXPECT_EQ(latch.Value(), 0);
    latch.SetFlag(kLatchLShift, true);
    latch.SetFlag(kLatchRCtrl, true);
    EXPECT_EQ(latch.Value(), kLatchLShift | kLatchRCtrl);
    latch.SetFlag(kLatchLShift, false);
    EXPECT_EQ(latch.Value(), kLatchRCtrl);
    latch.SetFlag(kLatchLShift, false);
    EXPECT_EQ(latch.Value(), kLatchRCtrl);
}

TEST(ModifierLatchTest, InsertionClearsAllUnlessCapsLockIsLatched) {
    ModifierLatch latch;
    latch.SetFlag(kLatchLShift, true);
    latch.SetFlag(kLatchLCtrl, true);
    latch.AfterInsertion();
    EXPECT_EQ(latch.Value(), 0);

    latch.SetFlag(kLatchCapsLock, true);
    latch.SetFlag(kLatchRShift, true);
    latch.AfterInsertion();
    EXPECT_EQ(latch.Value(), kLatchCapsLock | kLatchRShift);

    latch.SetFlag(kLatchCapsLock, false);
    latch.AfterInsertion();
    EXPECT_EQ(latch.Value(), 0);
}

TEST(ModifierLatchTest, PcShiftKeySetsLeftShiftOnceAndItsReleaseClearsEverything) {
    ModifierLatch latch;
    latch.SetFlag(kLatchCapsLock, true);
    latch.SetFlag(kLatchRCtrl, true);
    for (int repeat = 0; repeat < 5; ++repeat)
        latch.PcShiftDown();
    EXPECT_EQ(latch.Value(), kLatchCapsLock | kLatchRCtrl | kLatchLShift);
    latch.PcShiftUp();
    EXPECT_EQ(latch.Value(), 0);
}

} // namespace
} // namespace tarvo
