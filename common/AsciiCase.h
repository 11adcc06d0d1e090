#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tarvo {

// Case rules for names in files and on command lines: ASCII letters only, the
// same under every locale (the C library's tolower follows the user's locale once
// a Qt program has started, and in a Turkish one 'I' is not the capital of 'i').

// Every byte lowered, looked up rather than compared: names are compared a
// byte at a time wherever a file is read.
inline constexpr std::array<char, 256> kAsciiLowered = [] {
    std::array<char, 256> lowered{};
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        const auto c = static_cast<char>(i);
        lowered[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lowered;
}();

constexpr char AsciiLower(char c) {
    return kAsciiLowered[static_cast<unsigned char>(c)];
}

inline std::string AsciiLowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

} // namespace tarvo
