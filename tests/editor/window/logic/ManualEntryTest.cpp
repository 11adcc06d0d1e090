/*
 * Checks the field for entering a code by its number, in decimal or hexadecimal. Each case runs
 * one text through CheckManualText, which judges it and may rewrite it, and through
 * ManualTextValue, which reads its number. The length limits are checked on their own.
 */
#include "editor/window/logic/ManualEntry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarvo {
namespace {

struct TextCase {
    NumberBase base;
    std::string text;
    // Valid speaks of the form only: decimal "999" is valid although it is more than a byte holds.
    ManualTextState state;
    std::string shown; // the text as the field shows it
    std::optional<int> value;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << (c.base == NumberBase::Decimal ? "decimal" : "hexadecimal") << " \"" << c.text << '"';
}

class ManualTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ManualTextTest, ChecksAndReadsTheField) {
    const TextCase& c = GetParam();
    // CheckManualText changes the string it is given, so it gets a copy and the case keeps the
    // typed text.
    std::string text = c.text;
    EXPECT_EQ(CheckManualText(c.base, text), c.state);
    EXPECT_EQ(text, c.shown);
    // Reads the text as typed, not the rewritten copy: "ff" has to give 255 without being turned
    // into "FF" first.
    EXPECT_EQ(ManualTextValue(c.base, c.text), c.value);
}

constexpr NumberBase kDec = NumberBase::Decimal;
constexpr NumberBase kHex = NumberBase::Hexadecimal;
constexpr ManualTextState kEmpty = ManualTextState::Empty;
constexpr ManualTextState kValid = ManualTextState::Valid;
constexpr ManualTextState kInvalid = ManualTextState::Invalid;

INSTANTIATE_TEST_SUITE_P(
    Cases, ManualTextTest,
    testing::Values(TextCase{kDec, "", kEmpty, "", std::nullopt},
                    TextCase{kDec, "0", kValid, "0", 0}, TextCase{kDec, "255", kValid, "255", 255},
                    // Over one byte, but three digits: the insertion refuses it.
                    TextCase{kDec, "256", kValid, "256", 256},
                    TextCase{kDec, "999", kValid, "999", 999},
                    TextCase{kDec, "1000", kInvalid, "1000", std::nullopt},
                    TextCase{kDec, "12a", kInvalid, "12a", std::nullopt},
                    TextCase{kDec, "-1", kInvalid, "-1", std::nullopt},
                    TextCase{kDec, " 12", kInvalid, " 12", std::nullopt},
                    TextCase{kDec, "FF", kInvalid, "FF", std::nullopt},
                    TextCase{kHex, "", kEmpty, "", std::nullopt},
                    TextCase{kHex, "F", kValid, "F", 15}, TextCase{kHex, "0F", kValid, "0F", 15},
                    TextCase{kHex, "ff", kValid, "FF", 255},
                    TextCase{kHex, "a0", kValid, "A0", 160}, TextCase{kHex, "9", kValid, "9", 9},
                    // Never more than one byte.
                    TextCase{kHex, "100", kInvalid, "100", std::nullopt},
                    TextCase{kHex, "1G", kInvalid, "1G", std::nullopt},
                    TextCase{kHex, "0x", kInvalid, "0x", std::nullopt}));

TEST(ManualEntryTest, LengthLimits) {
    // Three decimal digits reach 999, two hexadecimal digits stop at FF, which is 255.
    EXPECT_EQ(ManualMaxLength(NumberBase::Decimal), 3);
    EXPECT_EQ(ManualMaxLength(NumberBase::Hexadecimal), 2);
}

} // namespace
} // namespace tarvo
