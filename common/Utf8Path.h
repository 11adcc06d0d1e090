#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvo {

// Paths travel through the program as UTF-8 text. A std::filesystem::path built
// from narrow text reads it in the C library's multibyte encoding, which on
// Windows is the ANSI code page; these conversions read and write UTF-8 on
// every system. Neither throws: a byte that is no part of valid UTF-8 becomes
// U+FFFD, and so does a lone UTF-16 surrogate on the way back.
std::filesystem::path PathFromUtf8(std::string_view utf8) noexcept;
std::string Utf8FromPath(const std::filesystem::path& path) noexcept;
// The same with '/' between the folders on every system.
std::string Utf8FromGenericPath(const std::filesystem::path& path) noexcept;

// The same conversions between UTF-8 and UTF-16 text, for the system calls
// that take UTF-16.
std::u16string Utf16FromUtf8(std::string_view utf8);
std::string Utf8FromUtf16(std::u16string_view utf16);

} // namespace tarvo
