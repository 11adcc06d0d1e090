#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarvo {

// One button of the on-screen PC keyboard. Positions and sizes are in quarter
// key widths (x4, width4) and whole rows (row 0..5 from the top, height in
// rows); the numeric pad sits at the right end of each row.
struct OnScreenKey {
    int keyNumber;          // the button's tag: its key number in the key code table
    std::string_view label; // caption; a second line, when present, follows '\n'
    int row;
    int x4;
    int width4;
    int height;
    std::uint8_t latchFlag; // the modifier flag of a modifier button, else 0
    bool green;             // a character key that typing into the grid reaches
    std::string_view hint;
};

inline constexpr int kKeyboardRows = 6;
// Width of the whole keyboard in quarter key widths.
inline constexpr int kKeyboardWidth4 = 78;

// The 74 buttons, row by row, left to right.
std::span<const OnScreenKey> OnScreenKeyboard();

// The button with key number `keyNumber`, or nullptr.
const OnScreenKey* FindOnScreenKey(int keyNumber);

// What a screen reader calls on-screen key `key`: its character, or its
// function for the keys that type none ("Space", "Caps Lock", "Left Shift");
// a key with two characters is called by both ("1 (!)"), a key of the numeric
// pad by "Keypad" and its caption.
std::string SpokenKeyName(const OnScreenKey& key);

} // namespace tarvo
