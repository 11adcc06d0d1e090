#pragma once

#include "editor/model/KeypadClass.h"

#include <cstdint>

namespace tarvo {

// The level keys the user data image names: two toggle-key and two shift-key
// slots, 0x80 for "no key". Walking the keys upwards, the first key of a type
// fills its first slot and every later one overwrites the second, so only two
// of each kind reach the keypad.
struct LevelKeySlots {
    static constexpr std::uint8_t kNoKey = 0x80;

    std::uint8_t Toggle1 = kNoKey;
    std::uint8_t Toggle2 = kNoKey;
    std::uint8_t Shift1 = kNoKey;
    std::uint8_t Shift2 = kNoKey;

    // Notes key `key` of type `type`; normal keys change nothing.
    void Note(std::uint8_t key, TKeyType type);

    friend bool operator==(const LevelKeySlots&, const LevelKeySlots&) = default;
};

// The slots for keys 0 to layout - 1 of the model, as a save notes them. The
// model's current key and level are kept.
LevelKeySlots NoteLevelKeys(TKeypadClass& keypad, int layout);

} // namespace tarvo
