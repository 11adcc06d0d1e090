/*
 * Converts between UTF-8, UTF-16 and the system's own path type. The path functions go through two
 * templates that pick, by the width of the path character, either a plain byte copy or the UTF-16
 * conversion. Both UTF-16 directions work one code point at a time and put U+FFFD in place of what
 * they cannot read, so malformed input never stops a conversion.
 */
#include "common/Utf8Path.h"

namespace tarvo {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Reads one code point at bytes[pos] and moves pos past it; a byte that starts
// no valid sequence (overlong, surrogate, beyond U+10FFFF, cut short) counts
// as one replaced character.
char32_t nextCodePoint(std::string_view bytes, std::size_t& pos) {
    // The cast matters where char is signed: a byte such as 0xE2 would otherwise be negative and
    // fail the lead tests. The caller must pass pos below bytes.size(); each return moves pos on
    // by at least one, so loops over the text end.
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byteAt(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest code point that needs this length; a smaller value is an overlong form. C0 AF,
    // for instance, decodes to 0x2F, below 0x80, and is refused.
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + length > bytes.size()) {
        ++pos;
        return kReplacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byteAt(pos + i);
        // Only the lead byte is skipped, so the byte that broke the sequence is read afresh: E2 41
        // gives U+FFFD and then "A".
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return value;
}

// Expects a code point already checked by the caller; surrogates and values beyond U+10FFFF are
// not tested here.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Declared ahead because the templates below call them; the definitions follow in the reopened
// unnamed namespace.
std::u16string utf16FromUtf8Text(std::string_view utf8);
std::string utf8FromUtf16Text(std::u16string_view utf16);

// A path's text is UTF-16 where paths are UTF-16 and the UTF-8 bytes themselves
// where paths are bytes.
template <typename Char> std::basic_string<Char> nativeFromUtf8(std::string_view utf8) {
    if constexpr (sizeof(Char) == 1) {
        // No check happens on this branch: invalid bytes stay as they are, so a file name in
        // another encoding still names the same file.
        return std::basic_string<Char>(utf8.begin(), utf8.end());
    } else {
        const std::u16string wide = utf16FromUtf8Text(utf8);
        return std::basic_string<Char>(wide.begin(), wide.end());
    }
}

template <typename Char> std::string utf8FromNative(const std::basic_string<Char>& native) {
    if constexpr (sizeof(Char) == 1)
        return std::string(native.begin(), native.end());
    else
        return utf8FromUtf16Text(std::u16string(native.begin(), native.end()));
}

} // namespace

std::u16string Utf16FromUtf8(std::string_view utf8) {
    return utf16FromUtf8Text(utf8);
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
    return utf8FromUtf16Text(utf16);
}

namespace {

std::u16string utf16FromUtf8Text(std::string_view utf8) {
    std::u16string out;
    // Enough for the whole result: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, pos);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // U+1F600 less 0x10000 is 0xF600; its upper bits give 0xD83D and its lower ten bits
            // 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string utf8FromUtf16Text(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // The reverse sum: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step
            // of i then passes the low half.
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A surrogate without its partner uses up one unit only, so the unit after it is still
            // read normally.
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace

std::filesystem::path PathFromUtf8(std::string_view utf8) noexcept {
    try {
        return std::filesystem::path(nativeFromUtf8<std::filesystem::path::value_type>(utf8));
    } catch (...) {
        // Only running out of memory lands here.
        return {};
    }
}

std::string Utf8FromPath(const std::filesystem::path& path) noexcept {
    try {
        return utf8FromNative(path.native());
    } catch (...) {
        // An exception leaving a noexcept function would end the program, so a failure returns
        // empty text, which the caller cannot tell from an empty path.
        return {};
    }
}

std::string Utf8FromGenericPath(const std::filesystem::path& path) noexcept {
    try {
        // Asking for the path's own character type avoids a detour through the narrow encoding.
        return utf8FromNative(path.generic_string<std::filesystem::path::value_type>());
    } catch (...) {
        return {};
    }
}

} // namespace tarvo
