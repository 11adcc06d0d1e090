/*
 * Matches the checksum line byte by byte, first the fixed text, then up to four hex digits. The
 * cursor is shared with the caller and is not rewound: after a mismatch the characters that did
 * match stay consumed.
 */
#include "loader/files/ChecksumLineScanner.h"

#include <string_view>

#include "common/HexDigits.h"

namespace tarvo {

namespace {

constexpr std::string_view kLiteralPart = "Checksum = 0x";
constexpr int kMaxDigits = 4;

// White space as the C library's isspace sees it in the "C" locale.
bool IsCSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads one byte too far to find the end of the run, then gives it back; at the end of the file
// there is nothing to give back.
void SkipSpace(ByteCursor& file) {
    int c = file.get();
    while (IsCSpace(c)) {
        c = file.get();
    }
    file.unget(c);
}

} // namespace

ChecksumLineScan ScanChecksumLine(ByteCursor& file) {
    using Outcome = ChecksumLineScan::Outcome;
    for (char expected : kLiteralPart) {
        // A blank may match nothing, so "Checksum=0x1F" fits too.
        if (IsCSpace(static_cast<unsigned char>(expected))) {
            SkipSpace(file);
            continue;
        }
        const int c = file.get();
        if (c == EOF) {
            return {Outcome::EndOfFile, 0};
        }
        if (c != static_cast<unsigned char>(expected)) {
            file.unget(c);
            return {Outcome::Mismatch, 0};
        }
    }

    SkipSpace(file);
    unsigned value = 0;
    int digits = 0;
    int c = EOF;
    // A fifth digit stays unread: "12345" gives 0x1234 and leaves the 5.
    while (digits < kMaxDigits) {
        c = file.get();
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            file.unget(c);
            break;
        }
        value = value * 16 + static_cast<unsigned>(digit);
        ++digits;
    }
    // `c` still holds the byte that ended the loop, which tells a file cut short from a wrong
    // character.
    if (digits == 0) {
        return {c == EOF ? Outcome::EndOfFile : Outcome::Mismatch, 0};
    }
    return {Outcome::Matched, static_cast<std::uint16_t>(value)};
}

} // namespace tarvo
