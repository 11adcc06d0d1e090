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

// The PC's Shift key went down and the keyboard went elsewhere before it came
// up: only the flag that key set goes.
TEST(ModifierLatchTest, LostPcShiftTakesOnlyItsOwnFlag) {
    struct Case {
        const char* name;
        std::uint8_t buttonsBefore; // flags the buttons set before the key
        std::uint8_t expected;
    };
    const Case cases[] = {
        {"key alone", 0, 0},
        {"with Ctrl and Caps Lock", kLatchLCtrl | kLatchCapsLock, kLatchLCtrl | kLatchCapsLock},
        {"left Shift button down already", kLatchLShift, kLatchLShift},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModifierLatch latch;
        for (std::uint8_t flag = 1; flag != 0; flag = static_cast<std::uint8_t>(flag << 1)) {
            if ((c.buttonsBefore & flag) != 0)
                latch.SetFlag(flag, true);
        }
        latch.PcShiftDown();
        latch.PcShiftDown();
        latch.PcKeysLost();
        EXPECT_EQ(latch.Value(), c.expected);
        // Nothing is held any more: losing the keyboard again changes nothing.
        latch.PcKeysLost();
        EXPECT_EQ(latch.Value(), c.expected);
    }
}

TEST(ModifierLatchTest, LostKeyboardLeavesFlagsSetLaterByButtons) {
    ModifierLatch latch;
    latch.PcShiftDown();
    latch.AfterInsertion();
    // The user then chose left Shift on screen while the key was still down.
    latch.SetFlag(kLatchLShift, true);
    latch.PcKeysLost();
    EXPECT_EQ(latch.Value(), kLatchLShift);

    // Without the key down, losing the keyboard keeps every flag.
    ModifierLatch idle;
    idle.SetFlag(kLatchRShift, true);
    idle.PcKeysLost();
    EXPECT_EQ(idle.Value(), kLatchRShift);

    // A key released as usual leaves nothing to lose.
    ModifierLatch released;
    released.PcShiftDown();
    released.PcShiftUp();
    released.SetFlag(kLatchLShift, true);
    released.PcKeysLost();
    EXPECT_EQ(released.Value(), kLatchLShift);
}

} // namespace
} // namespace tarvo
