#include "editor/files/CodeText.h"
#include "tests/editor/files/ModelHelpers.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using test::Codes;
using test::PlainBytes;
using test::SetMacro;

struct PairCase {
    const char* text;
    std::optional<std::uint8_t> value;
};

TEST(HexPairToByteTest, ReadsTwoHexDigitsOfEitherCase) {
    const PairCase cases[] = {
        {"00", 0x00},         {"09", 0x09},         {"9f", 0x9F},         {"ff", 0xFF},
        {"FF", 0xFF},         {"aB", 0xAB},         {"abc", 0xAB},        {"0g", std::nullopt},
        {"g0", std::nullopt}, {"zz", std::nullopt}, {"f", std::nullopt},  {"", std::nullopt},
        {" 1", std::nullopt}, {"-1", std::nullopt}, {"G1", std::nullopt}, {":0", std::nullopt},
    };
    for (const PairCase& c : cases)
        EXPECT_EQ(HexPairToByte(c.text), c.value) << '"' << c.text << '"';
}

struct ParseCase {
    const char* text;
    std::vector<std::int32_t> codes;
};

TEST(ParseCodeTextTest, TurnsCodeTextIntoCodes) {
    const ParseCase cases[] = {
        {"", {}},
        {"6162", {0x61, 0x62}},
        {"40 01 32", {0x1032}},         // spaces between the pairs of a delay
        {"6 1 6 2", {0x61, 0x62}},      // spaces anywhere are removed first
        {"4040", {0x4040}},             // the literal prefix
        {"400a", {0x400A}},             // LED 1 flash
        {"400A", {0x400A}},             // uppercase digits
        {"4005400d", {0x4005, 0x400D}}, // first and last LED command
        {"4004", {}},                   // unknown command: both bytes dropped
        {"400e", {}},
        {"4020", {}},
        {"6140", {0x61, 0x40}}, // the prefix as the last byte stays a plain byte
        {"40", {0x40}},
        {"4001", {}}, // delay without its count is dropped
        {"400132ff", {0x1032, 0xFF}},
        {"616", {0x61}},  // a single character at the end is ignored
        {"zz61", {0x61}}, // a bad pair is dropped, reading goes on
        {"61zz62", {0x61, 0x62}},
        {"6g61", {0x61}},
        {"40zz0132", {0x1032}}, // a dropped pair does not split a command
        {"00ff", {0x00, 0xFF}},
    };
    for (const ParseCase& c : cases) {
        TKeypadClass keypad;
        ParseCodeText(keypad, c.text);
        EXPECT_EQ(Codes(keypad), c.codes) << '"' << c.text << '"';
    }
}

TEST(ParseCodeTextTest, ReadsCommandsWithTheModelsPrefix) {
    const ParseCase cases[] = {
        {"230132", {0x1032}},           {"2340", {0x4040}}, {"230a", {0x400A}},
        {"4040", {0x40, 0x40}}, // 0x40 is a plain byte under another prefix
        {"400132", {0x40, 0x01, 0x32}}, {"23", {0x23}},
    };
    for (const ParseCase& c : cases) {
        TKeypadClass keypad;
        keypad.setCmdPrefix(0x23);
        ParseCodeText(keypad, c.text);
        EXPECT_EQ(Codes(keypad), c.codes) << '"' << c.text << '"';
    }
}

TEST(ParseCodeTextTest, KeepsTheFirstHundredOfOneHundredAndOnePlainBytes) {
    TKeypadClass keypad;
    ParseCodeText(keypad, std::string(202, '1') /* 101 times 0x11 */);
    EXPECT_EQ(Codes(keypad), std::vector<std::int32_t>(100, 0x11));
    EXPECT_EQ(keypad.CodeCount(), 100);
}

TEST(ParseCodeTextTest, SkipsACodeWithoutRoomAndTakesALaterShorterOne) {
    TKeypadClass keypad;
    std::string text;
    for (int i = 0; i < 98; ++i)
        text += "61";
    text += "400132"; // three bytes: no room after 98
    text += "62";     // one byte: fits
    ParseCodeText(keypad, text);
    std::vector<std::int32_t> expected(98, 0x61);
    expected.push_back(0x62);
    EXPECT_EQ(Codes(keypad), expected);
}

TEST(ParseCodeTextTest, InsertsInFrontOfCodesTheMacroAlreadyHolds) {
    TKeypadClass keypad;
    SetMacro(keypad, 3, 1, {0x7A});
    ParseCodeText(keypad, "6162");
    EXPECT_EQ(Codes(keypad), (std::vector<std::int32_t>{0x61, 0x62, 0x7A}));
    keypad.setLevel(0);
    EXPECT_TRUE(Codes(keypad).empty()) << "only the current key and level change";
}

TEST(ParseCodeTextTest, RoundTripsEveryCodeKindThroughMakeCodes) {
    TKeypadClass keypad;
    std::vector<std::int32_t> codes = PlainBytes(20);
    codes.insert(codes.end(), {0x00, 0xFF, 0x1000, 0x10FF, 0x4040, 0x4005, 0x400D});
    SetMacro(keypad, 0, 0, codes);
    const std::string text = keypad.MakeCodes();

    TKeypadClass other;
    ParseCodeText(other, text);
    EXPECT_EQ(Codes(other), codes);
}

} // namespace
} // namespace tarvo
