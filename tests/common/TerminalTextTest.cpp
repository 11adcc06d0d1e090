#include "common/TerminalText.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo {
namespace {

struct TerminalCase {
    const char* name;
    std::string text;
    std::string shown;
};

class TerminalTextCase : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(TerminalTextCase, EscapesEveryControlCharacterButTheLineFeed) {
    EXPECT_EQ(TerminalText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TerminalTextCase,
    ::testing::Values(
        TerminalCase{"Plain", "...Tarvo firmware 3.2\n", "...Tarvo firmware 3.2\n"},
        TerminalCase{"Empty", "", ""}, TerminalCase{"LineFeedsKept", "a\n\nb\n", "a\n\nb\n"},
        TerminalCase{"Utf8", "Tastenbel\xC3\xA4gung", "Tastenbel\xC3\xA4gung"},
        TerminalCase{"EscapeSequences", "\x1B]0;owned\x07\x1B[2Jx", "\\x1B]0;owned\\x07\\x1B[2Jx"},
        TerminalCase{"CarriageReturnTabAndDelete", "a\rb\tc\x7F", "a\\rb\\tc\\x7F"},
        TerminalCase{"CarriageReturnLineFeed", "a\r\nb", "a\\r\nb"},
        TerminalCase{"Bell", "pad\x07.hex", "pad\\x07.hex"},
        TerminalCase{"ZeroByte", std::string("a\0b", 3), "a\\x00b"},
        TerminalCase{"LastC0Control", "\x1F", "\\x1F"},
        TerminalCase{"C1ControlInUtf8",
                     "\xC2\x9B"
                     "2J",
                     "\\u009B2J"},
        TerminalCase{"C1RangeEnds", "\xC2\x80\xC2\x9F\xC2\xA0", "\\u0080\\u009F\xC2\xA0"},
        // Not UTF-8: read as Windows-1252, where 0x9B is a printable quote mark
        // and 0x81 is undefined (a C1 control).
        TerminalCase{"Windows1252", "\x9B\x81\xE4", "\xE2\x80\xBA\\u0081\xC3\xA4"},
        // One stray byte makes the whole text Windows-1252: the ESC stays a
        // control and is escaped all the same.
        TerminalCase{"InvalidUtf8WithEscape", "\xFF\x1B[2J", "\xC3\xBF\\x1B[2J"},
        TerminalCase{"CutUtf8Sequence", "name\xC3", "name\xC3\x83"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tarvo
