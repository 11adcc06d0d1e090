#pragma once

#include "editor/model/KeyboardStateSource.h"

namespace tarvo::test {

// Keyboard state set directly by a test.
struct FakeKeyboard final : KeyboardStateSource {
    std::uint8_t latch = 0;
    bool capsLock = false;
    bool shiftDown = false;

    std::uint8_t GetModifiers() const override { return latch; }
    bool SystemCapsLockOn() const override { return capsLock; }
    bool SystemShiftDown() const override { return shiftDown; }
};

} // namespace tarvo::test
