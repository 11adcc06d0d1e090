/*
 * Checks the conversions between Windows-1252 bytes, code points and UTF-8, one character at a
 * time and for whole texts, and the test for valid UTF-8.
 */
#include "common/Cp1252.h"

#include <gtest/gtest.h>

using namespace tarvo;

TEST(Cp1252, BytesMapToUnicodeAndBack) {
    struct Case {
        std::uint8_t byte;
        char32_t cp;
    } cases[] = {{0x41, U'A'}, {0x80, 0x20AC}, {0x81, 0x81}, {0x9F, 0x178},
                 {0xA0, 0xA0}, {0xE9, 0xE9},   {0xFF, 0xFF}};
    // 0x80 to 0x9F is the range with its own table, tried at both ends; 0x81 has no character
    // there and maps to itself, which keeps it reversible.
    for (auto c : cases) {
        EXPECT_EQ(cp1252ToUnicode(c.byte), c.cp) << int(c.byte);
        EXPECT_EQ(unicodeToCp1252(c.cp), c.byte) << int(c.byte);
    }
    // A code point without a byte gives -1, a value no byte can have.
    EXPECT_EQ(unicodeToCp1252(0x0100), -1);
    EXPECT_EQ(unicodeToCp1252(0x4E2D), -1);
}

TEST(Cp1252, TextConversions) {
    EXPECT_EQ(cp1252ToUtf8("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
    // The CJK character takes three bytes in UTF-8 but becomes a single question mark.
    EXPECT_EQ(utf8ToCp1252("caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD"), "caf\xE9 \x80 ?");
    EXPECT_EQ(utf8Encode(0x1F600), "\xF0\x9F\x98\x80");
}

TEST(Cp1252, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string utf8 = cp1252ToUtf8(all);
    EXPECT_TRUE(isValidUtf8(utf8));
    // ASCII as itself, the rest of Latin-1 in two bytes, the 0x80..0x9F letters
    // in two or three.
    EXPECT_EQ(utf8.substr(0, 128), all.substr(0, 128));
    EXPECT_EQ(utf8ToCp1252(utf8), all);
}

// The refused texts are a stray byte, a sequence cut short, an overlong form, a surrogate, a code
// point above U+10FFFF and a cut at the end of a text.
TEST(Cp1252, Utf8Validity) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"plain", true},         {"\xC3\xA9", true},
        {"\xEF\xBF\xBD", true},  {"\xE9", false},
        {"\xC3", false},         {"\xC0\xAF", false},
        {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},
        {"a\xE2\x82", false},
    };
    for (auto c : cases)
        EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.text;
}
