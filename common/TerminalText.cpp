/*
 * Makes text printable on a terminal by first bringing it to valid UTF-8, then walking it one code
 * point at a time and replacing control characters with visible escapes.
 */
#include "common/TerminalText.h"

#include "common/Cp1252.h"

#include <cstdio>

namespace tarvo {

std::string TerminalText(std::string_view text) {
    // The choice is made for the whole text: one invalid sequence makes all of it read as
    // Windows-1252.
    const std::string converted = isValidUtf8(text) ? std::string(text) : cp1252ToUtf8(text);
    std::string result;
    result.reserve(converted.size());
    std::size_t pos = 0;
    while (pos < converted.size()) {
        const std::size_t start = pos;
        const char32_t cp = utf8Next(converted, pos);
        char escape[8];
        if (cp == U'\n') {
            result += '\n';
        } else if (cp == U'\t') {
            result += "\\t";
        } else if (cp == U'\r') {
            result += "\\r";
        } else if (cp < 0x20 || cp == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(cp));
            result += escape;
        } else if (cp >= 0x80 && cp <= 0x9F) {
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(cp));
            result += escape;
        } else {
            result.append(converted, start, pos - start);
        }
    }
    return result;
}

} // namespace tarvo
