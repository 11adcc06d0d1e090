#pragma once

namespace tarvo {

// A keypad in normal mode answered on the serial link with this connection-type
// letter.
constexpr bool IsSerialKeypadLetter(char letter) {
    switch (letter) {
    case 'D':
    case 'R':
    case 'U':
    case 'V':
    case 'r':
    case 'u':
    case 'v':
        return true;
    default:
        return false;
    }
}

// The connection-type letter of a keypad found in its USB bootloader.
inline constexpr char kBootloaderLetter = 'B';

} // namespace tarvo
