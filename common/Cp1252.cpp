/*
 * Converts text between Windows-1252 and UTF-8 and tells whether bytes are well-formed UTF-8. The
 * whole-text functions share one pattern: skipAscii finds the next byte from 0x80 up, the ASCII
 * run before it is copied or passed over, and just the byte or sequence found there is converted
 * or checked. Towards UTF-8 a table built from kHigh gives the finished bytes; the way back
 * decodes with utf8Next and looks the code point up. No state is kept between calls.
 */
#include "common/Cp1252.h"

#include <array>
#include <cstring>

namespace tarvo {

namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// The UTF-8 form of each byte from 0x80 to 0xFF: two or three bytes.
struct Utf8Form {
    std::uint8_t size;
    std::array<char, 3> bytes;
};
// Index 0 stands for byte 0x80. That byte is U+20AC in kHigh and becomes E2 82 AC; byte 0xE9 lies
// behind kHigh, keeps its value as code point and becomes C3 A9.
constexpr std::array<Utf8Form, 128> kUpperHalf = [] {
    std::array<Utf8Form, 128> forms{};
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const char32_t cp = i < kHigh.size() ? kHigh[i] : static_cast<char32_t>(0x80 + i);
        if (cp < 0x800)
            forms[i] = {
                2, {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0}};
        else
            forms[i] = {3,
                        {static_cast<char>(0xE0 | (cp >> 12)),
                         static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                         static_cast<char>(0x80 | (cp & 0x3F))}};
    }
    return forms;
}();

void AppendUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

char32_t cp1252ToUnicode(std::uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

int unicodeToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    // U+0080 to U+009F land here too, since those bytes mostly stand for other characters: U+0081
    // is found at index 1 and gives 0x81, while U+0080 is not in the table and gives -1.
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return static_cast<int>(0x80 + i);
    return -1;
}

std::string utf8Encode(char32_t cp) {
    std::string out;
    AppendUtf8(cp, out);
    return out;
}

std::size_t skipAscii(std::string_view text, std::size_t pos) {
    // Eight bytes at a time: most text is ASCII, and the text can be a whole file.
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    // The bound keeps the eight-byte load inside the text, and memcpy allows any alignment. The
    // mask is the same in every byte, so byte order does not matter.
    for (; pos + 8 <= text.size(); pos += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + pos, sizeof word);
        if ((word & kHighBits) != 0)
            break;
    }
    // Finds the exact byte within the word that stopped the loop above, or walks the last seven
    // bytes at most.
    while (pos < text.size() && static_cast<std::uint8_t>(text[pos]) < 0x80)
        ++pos;
    return pos;
}

std::string cp1252ToUtf8(std::string_view text) {
    // Sized once up front; runs of ASCII are copied whole.
    std::size_t size = text.size();
    // A high byte is already counted once in the text's size, so only its extra bytes are added:
    // 61 80 counts 2 + 2 = 4.
    for (std::size_t pos = skipAscii(text, 0); pos < text.size(); pos = skipAscii(text, pos + 1))
        size += kUpperHalf[static_cast<std::uint8_t>(text[pos]) - 0x80].size - 1;
    std::string out;
    out.reserve(size);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t high = skipAscii(text, pos);
        out.append(text.substr(pos, high - pos));
        if (high == text.size())
            break;
        const Utf8Form& form = kUpperHalf[static_cast<std::uint8_t>(text[high]) - 0x80];
        out.append(form.bytes.data(), form.size);
        pos = high + 1;
    }
    return out;
}

// The caller must pass pos < text.size(), as the first byte is read unchecked. Every path moves
// pos on by at least one, which is what lets the loops over a text end.
char32_t utf8Next(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t b0 = byte(pos);
    int extra;
    char32_t cp;
    // The smallest code point that needs this length. It exposes overlong forms: C0 AF decodes to
    // 0x2F, below 0x80, and is refused.
    char32_t min;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // The sequence's last byte is at pos + extra and must exist. A text ending in E2 82 yields
    // U+FFFD twice, once for each byte.
    if (pos + extra >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const std::uint8_t b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is given up, so the byte that broke the sequence is looked at
            // afresh by the next call.
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += extra + 1;
    return cp;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t pos = skipAscii(text, 0); pos < text.size(); pos = skipAscii(text, pos)) {
        const std::size_t start = pos;
        const char32_t cp = utf8Next(text, pos);
        // A genuine U+FFFD is three bytes long; a malformed sequence advances one.
        if (cp == 0xFFFD && pos - start != 3)
            return false;
    }
    return true;
}

std::string utf8ToCp1252(std::string_view text) {
    std::string out;
    // Enough for the whole result: an ASCII byte stays one byte and a longer sequence shrinks to
    // one.
    out.reserve(text.size());
    appendUtf8AsCp1252(text, out);
    return out;
}

void appendUtf8AsCp1252(std::string_view text, std::string& out) {
    for (std::size_t pos = 0; pos < text.size();) {
        // Runs of ASCII stay as they are, without decoding.
        const std::size_t high = skipAscii(text, pos);
        out.append(text.substr(pos, high - pos));
        pos = high;
        if (pos == text.size())
            break;
        // U+FFFD has no byte in the code page either, so it also ends up as '?'.
        const int b = unicodeToCp1252(utf8Next(text, pos));
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
}

} // namespace tarvo
