/*
 * Turns one macro code into the short text its grid cell shows. CodeDisplayText sorts the code by
 * range in a fixed order: end marker, hexadecimal view, delays and commands, control codes, then
 * plain characters. Each test relies on the earlier ones having returned.
 */
#include "editor/model/CodeDisplay.h"

#include "common/Cp1252.h"
#include "editor/model/MacroCodes.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace tarvo {

namespace {

constexpr std::array<std::string_view, 32> kControlNames = {
    "^@  00h", "^A  01h", "^B  02h", "^C  03h", "^D  04h",  "^E  05h", "^F  06h", "Bel",
    "BS",      "Tab",     "LF",      "^K  0Bh", "^L  0Ch",  "CR",      "^N  0Eh", "^O  0Fh",
    "^P  10h", "^Q  11h", "^R  12h", "^S  13h", "^T  14h",  "^U  15h", "^V  16h", "^W  17h",
    "^X  18h", "^Y  19h", "^Z  1Ah", "Esc",     "^\\  1Ch", "^]  1Dh", "^^  1Eh", "^_  1Fh",
};

// Expects a code of 0 or more, as the caller has already dealt with negative ones. "0x", at most
// eight digits and the terminator take 11 of the 16 bytes.
std::string HexText(std::int32_t code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned>(code));
    return buf;
}

std::string_view CommandText(std::int32_t code) {
    switch (code) {
    case kLed3Off:
        return "Led3 Off";
    case kLed3On:
        return "Led3 On";
    case kLed3Flash:
        return "Led3 Flash";
    case kLed1Off:
        return "Led1 Off";
    case kLed1On:
        return "Led1 On";
    case kLed1Flash:
        return "Led1 Flash";
    case kLed2Off:
        return "Led2 Off";
    case kLed2On:
        return "Led2 On";
    case kLed2Flash:
        return "Led2 Flash";
    case kLiteralPrefix:
        return "@@";
    default:
        return {};
    }
}

} // namespace

std::string CodeDisplayText(std::int32_t code, bool viewInHex) {
    if (code < 0)
        return " ";
    if (viewInHex)
        return HexText(code);
    if (code >= kDelayBase) {
        // One delay unit is 4 ms: kDelayBase + 25 shows "Dly 100".
        if (IsDelayCode(code))
            return "Dly " + std::to_string((code - kDelayBase) * 4);
        if (IsCommandCode(code))
            return std::string(CommandText(code));
        return HexText(code);
    }
    if (code < 32)
        return std::string(kControlNames[static_cast<std::size_t>(code)]);
    if (code == 32)
        return "Space";
    if (code == 127)
        return "Del";
    // 0x80 goes through Windows-1252 and shows as "€"; a code above 0xFF, such as 0x20AC, is taken
    // as the Unicode code point itself.
    if (code <= 0xFF)
        return utf8Encode(cp1252ToUnicode(static_cast<std::uint8_t>(code)));
    return utf8Encode(static_cast<char32_t>(code));
}

} // namespace tarvo
