#pragma once

namespace tarvo {

// Value of one hexadecimal digit of either case, or -1 for any other character
// (including EOF).
constexpr int HexDigitValue(int c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace tarvo
