#pragma once

#include "editor/model/KeyboardStateSource.h"

#include <cstdint>

namespace tarvo {

// The latch bits that count as Shift (either Shift, Caps Lock) and as Ctrl.
inline constexpr std::uint8_t kLatchShiftMask = kLatchLShift | kLatchRShift | kLatchCapsLock;
inline constexpr std::uint8_t kLatchCtrlMask = kLatchLCtrl | kLatchRCtrl;

// The key number of the on-screen keyboard that types character `c` (0..127)
// on a US keyboard, shifted or not; '*' and '+' give the numeric pad's keys.
// 0 for characters no key types and for anything outside 0..127.
int KeyNumberOfCharacter(char32_t c);

// What a character typed into the grid enters.
struct TypedEntry {
    enum class Kind {
        None,      // nothing
        KeyNumber, // a key number for the model's shift and control rules
        Code,      // this code itself
    };
    Kind kind = Kind::None;
    int value = 0;

    friend bool operator==(const TypedEntry&, const TypedEntry&) = default;
};

// What typing `c` into the grid enters, whatever the keyboard layout that
// produced it, given the window's modifier latch:
//   - Tab, Enter and Esc keep their key numbers;
//   - with on-screen Ctrl latched, a character with a key number goes to the
//     model's control rules as that key number; so does a letter with
//     on-screen Shift or Caps Lock latched, for the model's shift rule;
//   - "@" enters the literal prefix code, however it was typed;
//   - any other character enters as its Windows-1252 byte;
//   - other control characters and characters without a byte enter nothing.
// The model follows the same rule for what it is handed: the "@" key shifted,
// and characters beyond Latin-1.
TypedEntry TypedCharacterEntry(char32_t c, std::uint8_t latch);

} // namespace tarvo
