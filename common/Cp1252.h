#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {

// Windows-1252 text helpers. The keypad's byte codes 128 to 255 and files
// shared with Windows installations use this code page.

// Unicode code point of a Windows-1252 byte. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of that value.
char32_t cp1252ToUnicode(std::uint8_t byte);

// Windows-1252 byte of a Unicode code point, or -1 when the code page has none.
int unicodeToCp1252(char32_t cp);

// UTF-8 encoding of one code point.
std::string utf8Encode(char32_t cp);

// Whole Windows-1252 text converted to UTF-8.
std::string cp1252ToUtf8(std::string_view text);

// Whole UTF-8 text converted to Windows-1252; characters the code page lacks
// become '?'. The text must be valid UTF-8.
std::string utf8ToCp1252(std::string_view text);
// The same, appended to `out`.
void appendUtf8AsCp1252(std::string_view text, std::string& out);

// True when the text is well-formed UTF-8 (no overlongs, no surrogates).
bool isValidUtf8(std::string_view text);

// The offset of the first byte at or after `pos` that is not ASCII, or the
// text's size when there is none.
std::size_t skipAscii(std::string_view text, std::size_t pos);

// Decodes the code point that starts at text[pos] and moves pos behind it.
// Returns U+FFFD and advances one byte on a malformed sequence.
char32_t utf8Next(std::string_view text, std::size_t& pos);

} // namespace tarvo
