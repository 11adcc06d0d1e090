#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// Case rules for names in files and on command lines: ASCII letters only, the
// same under every locale (the C library's tolower follows the user's locale once
// a Qt program has started, and in a Turkish one 'I' is not the capital of 'i').

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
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
