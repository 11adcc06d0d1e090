/*
 * Checks the text conversions between UTF-8, UTF-16 and file system paths. Broken input is part of
 * the contract: it turns into replacement characters, so a round trip gives back the original text
 * just when that text was valid.
 */
#include "common/Utf8Path.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo {
namespace {

// UTF-8 text and the UTF-16 the system calls take, both ways; what is no valid
// UTF-8 or UTF-16 becomes U+FFFD instead of an exception.
TEST(Utf8Path, ConvertsBetweenUtf8AndUtf16) {
    // In the broken rows every bad byte gets its own U+FFFD: the cut sequence E6 97 gives two, the
    // encoded surrogate ED A0 80 gives three.
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
        std::string back; // UTF-8 of utf16
    } cases[] = {
        {"ascii", "pad.ckd", u"pad.ckd", "pad.ckd"},
        {"latin",
         "\xC3\x9C"
         "bersicht",
         u"\u00DCbersicht",
         "\xC3\x9C"
         "bersicht"},
        {"three bytes", "\xE6\x97\xA5", u"\u65E5", "\xE6\x97\xA5"},
        {"beyond the basic plane", "\xF0\x9F\x8E\xB9", u"\U0001F3B9", "\xF0\x9F\x8E\xB9"},
        {"Windows-1252 byte", "caf\xE9", u"caf\uFFFD", "caf\xEF\xBF\xBD"},
        {"cut short", "a\xE6\x97", u"a\uFFFD\uFFFD", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"empty", "", u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16);
        // Starts from the table's UTF-16, not from the result above, so a fault in one direction
        // does not hide in the other.
        EXPECT_EQ(Utf8FromUtf16(c.utf16), c.back);
    }
    // Built at run time because a literal may not name a surrogate; the "x" after it must survive.
    EXPECT_EQ(Utf8FromUtf16(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx")
        << "a lone surrogate";
}

TEST(Utf8Path, PathsKeepTheirUtf8Text) {
    for (const std::string text : {"C:/Users/\xC3\x9C"
                                   "bersicht p\xC3\xA4"
                                   "d.hex",
                                   "/home/a/\xE6\x97\xA5.ckd", "plain.ini", ""}) {
        SCOPED_TRACE(text);
        const std::filesystem::path path = PathFromUtf8(text);
        EXPECT_EQ(Utf8FromPath(path), text);
        // Without a slash, npos + 1 wraps to 0 and the whole text is the expected file name.
        EXPECT_EQ(Utf8FromPath(path.filename()), text.substr(text.find_last_of('/') + 1));
    }
}

} // namespace
} // namespace tarvo
