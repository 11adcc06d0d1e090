/*
 * Fills the four level key slots by making each key of the layout current in turn and noting its
 * type.
 */
#include "editor/files/LevelKeySlots.h"

#include "editor/files/KeyLevelGuard.h"

namespace tarvo {

void LevelKeySlots::Note(std::uint8_t key, TKeyType type) {
    // Toggle keys 3, 7 and 9 leave Toggle1 at 3 and Toggle2 at 9.
    if (type == ktToggle) {
        (Toggle1 == kNoKey ? Toggle1 : Toggle2) = key;
    } else if (type == ktShift) {
        (Shift1 == kNoKey ? Shift1 : Shift2) = key;
    }
}

LevelKeySlots NoteLevelKeys(TKeypadClass& keypad, int layout) {
    // The loop moves the model's current key; the guard puts it back on return.
    KeyLevelGuard guard(keypad);
    LevelKeySlots slots;
    const int count = KeyCountOf(layout);
    for (int k = 0; k < count; ++k) {
        keypad.setKey(static_cast<std::uint8_t>(k));
        slots.Note(static_cast<std::uint8_t>(k), keypad.Keytype());
    }
    return slots;
}

} // namespace tarvo
