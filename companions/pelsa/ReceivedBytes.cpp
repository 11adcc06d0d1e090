/*
 * Turns a run of received bytes into what the text and hexadecimal views have to add. It keeps no
 * state of its own: the caller passes the position in and stores the returned next for the
 * following run.
 */
#include "companions/pelsa/ReceivedBytes.h"

#include "common/Cp1252.h"

#include <cstdio>

namespace tarvo {

namespace {

std::string Bracketed(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "<%02X>", byte);
    return text;
}

std::string HexDigits(std::uint8_t byte) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", byte);
    return text;
}

// The text view's form of one byte other than CR and LF.
std::string TextOf(std::uint8_t byte) {
    if (byte == '\t')
        return "\t";
    if (byte >= 0x20 && byte < 0x7F)
        return std::string(1, static_cast<char>(byte));
    // 0x80 is the euro sign, U+20AC, and is shown as such; a byte from 0x80 to 0x9F that maps
    // below 0x100 is bracketed.
    if (byte < 0xA0 && (byte < 0x80 || cp1252ToUnicode(byte) < 0x100))
        return Bracketed(byte); // controls, and the bytes the code page leaves undefined
    return utf8Encode(cp1252ToUnicode(byte));
}

} // namespace

FormattedBytes FormatReceived(std::span<const std::uint8_t> bytes, MonitorPosition at) {
    FormattedBytes out;
    for (std::uint8_t byte : bytes) {
        if (byte == '\r')
            out.text += '\n';
        else if (byte == '\n') {
            // After a CR the break has already been added.
            if (!at.afterCr)
                out.text += '\n';
        } else
            out.text += TextOf(byte);
        at.afterCr = byte == '\r';

        if (at.hexColumn > 0)
            out.hex += ' ';
        out.hex += HexDigits(byte);
        // The 16th byte ends its line at once, so hexColumn stays within 0 to 15 between bytes.
        if (++at.hexColumn == kHexBytesPerLine) {
            out.hex += '\n';
            at.hexColumn = 0;
        }
    }
    out.next = at;
    return out;
}

} // namespace tarvo
