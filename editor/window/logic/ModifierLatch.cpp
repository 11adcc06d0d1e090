/*
 * Keeps the latched flags in one byte, with two notes on the PC's Shift key that let PcKeysLost
 * undo just what that key set.
 */
#include "editor/window/logic/ModifierLatch.h"

#include "editor/model/KeyboardStateSource.h"

namespace tarvo {

void ModifierLatch::SetFlag(std::uint8_t flag, bool down) {
    // A button's choice about left Shift replaces the PC key's.
    if ((flag & kLatchLShift) != 0)
        pcShiftSetFlag_ = false;
    if (down)
        value_ = static_cast<std::uint8_t>(value_ | flag);
    else
        value_ = static_cast<std::uint8_t>(value_ & ~flag);
}

void ModifierLatch::AfterInsertion() {
    if ((value_ & kLatchCapsLock) == 0) {
        value_ = 0;
        pcShiftSetFlag_ = false;
    }
}

void ModifierLatch::PcShiftDown() {
    pcShiftHeld_ = true;
    // Either a button set the flag or this is a key repeat. Returning leaves pcShiftSetFlag_ as it
    // was, so a button's flag is not later taken for the key's.
    if ((value_ & kLatchLShift) != 0)
        return;
    pcShiftSetFlag_ = true;
    value_ = static_cast<std::uint8_t>(value_ | kLatchLShift);
}

void ModifierLatch::PcShiftUp() {
    value_ = 0;
    pcShiftHeld_ = false;
    pcShiftSetFlag_ = false;
}

void ModifierLatch::PcKeysLost() {
    // Without a held Shift key there is nothing to undo, and the latched flags stay.
    if (!pcShiftHeld_)
        return;
    if (pcShiftSetFlag_)
        value_ = static_cast<std::uint8_t>(value_ & ~kLatchLShift);
    pcShiftHeld_ = false;
    pcShiftSetFlag_ = false;
}

} // namespace tarvo
