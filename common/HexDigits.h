#pragma once

#include <array>
#include <cstdint>

namespace tarvo {

// Values of the hexadecimal digits of either case, -1 for every other byte,
// looked up rather than compared: the file readers take every byte of their
// input through it.
inline constexpr std::array<std::int8_t, 256> kHexDigitValues = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) {
        values[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A' + 10);
        values[static_cast<std::size_t>(c - 'A' + 'a')] = static_cast<std::int8_t>(c - 'A' + 10);
    }
    return values;
}();

// Value of one hexadecimal digit of either case, or -1 for any other character
// (including EOF).
constexpr int HexDigitValue(int c) {
    return c >= 0 && c <= 0xFF ? kHexDigitValues[static_cast<std::size_t>(c)] : -1;
}

// The same for a character of a text.
constexpr int HexDigitValue(char c) {
    return kHexDigitValues[static_cast<unsigned char>(c)];
}

} // namespace tarvo
