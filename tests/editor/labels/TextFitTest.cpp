// Wrapping and sizing a text in a box, with a font of fixed widths.

#include "editor/labels/TextFit.h"
#include "tests/editor/labels/FixedMeasure.h"
#include "tests/support/CaseName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tarvo::labels {
namespace {

using Lines = std::vector<std::string>;
using test::FixedMeasure;

// A character is a tenth of its point size wide in millimetres, so a line holds widthMm / (sizePt
// / 10) characters: 10 mm at 12 points hold 8, and "Copy Paste" breaks there though it fits at 10
// points.
struct WrapCase {
    const char* name;
    std::string text;
    double widthMm;
    double sizePt;
    Lines lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in a failure; without it
// the parameter would appear as raw bytes.
void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << c.name;
}

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksAtSpacesAndInsideWordsTooLong) {
    const WrapCase& c = GetParam();
    // Spaces at a break belong to neither line, and a run of spaces, tabs and newlines inside a
    // line becomes one space. An empty or blank text gives no lines at all, not one empty line.
    EXPECT_EQ(WrapText(c.text, c.widthMm, c.sizePt, FixedMeasure()), c.lines);
}

// At 10 points a character is 1 mm wide.
INSTANTIATE_TEST_SUITE_P(
    Texts, Wrapping,
    ::testing::Values(
        WrapCase{"empty", "", 10, 10, {}}, WrapCase{"only spaces", "  \t ", 10, 10, {}},
        WrapCase{"one word", "Copy", 10, 10, {"Copy"}},
        WrapCase{"exactly the width", "Copy Paste", 10, 10, {"Copy Paste"}},
        WrapCase{"one more than the width", "Copy Pastes", 10, 10, {"Copy", "Pastes"}},
        WrapCase{"runs of spaces are one break", "  a \t b\n c  ", 10, 10, {"a b c"}},
        WrapCase{"greedy filling", "aa bb cc dd ee", 5, 10, {"aa bb", "cc dd", "ee"}},
        WrapCase{"a long word is broken", "abcdefghijkl", 5, 10, {"abcde", "fghij", "kl"}},
        WrapCase{"a long word after a short one", "ab cdefghij", 5, 10, {"ab", "cdefg", "hij"}},
        WrapCase{
            "the rest of a broken word takes the next word", "abcdefg h", 5, 10, {"abcde", "fg h"}},
        WrapCase{"characters, not bytes",
                 "\xC3\xA9\xC3\xA9\xC3\xA9 \xE2\x82\xAC",
                 5,
                 10,
                 {"\xC3\xA9\xC3\xA9\xC3\xA9 \xE2\x82\xAC"}},
        WrapCase{"a broken word keeps its characters whole",
                 "\xC3\xA9\xC3\xA9\xC3\xA9",
                 2,
                 10,
                 {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        WrapCase{"a character wider than the line stands alone", "abc", 0.5, 10, {"a", "b", "c"}},
        WrapCase{"the size sets the width", "Copy Paste", 10, 12, {"Copy", "Paste"}}),
    tarvo::test::CaseNameOf<WrapCase>);

// No size here: the test measures at 10 points, so widthMm is also the number of characters, the
// ellipsis counting as one.
struct CutCase {
    const char* name;
    std::string line;
    double widthMm;
    std::string cut;
};

void PrintTo(const CutCase& c, std::ostream* out) {
    *out << c.name;
}

class Cutting : public ::testing::TestWithParam<CutCase> {};

// The ellipsis is added even where the line has room: "abc" in 10 mm becomes four characters. In 4
// mm, "ab  cdef" keeps three characters before the ellipsis, the last of them a space, which goes
// too, so the result may be shorter than the width allows.
TEST_P(Cutting, EndsInAnEllipsisWithinTheWidth) {
    const CutCase& c = GetParam();
    const std::string cut = CutWithEllipsis(c.line, c.widthMm, 10, FixedMeasure());
    EXPECT_EQ(cut, c.cut);
    // The ellipsis is the least that comes back, even for a width of 0.5 mm against its own 1 mm,
    // so the width cannot be checked there.
    if (cut != kEllipsis) {
        EXPECT_LE(FixedMeasure().WidthMm(cut, 10), c.widthMm);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Cutting,
    ::testing::Values(CutCase{"room for all", "abc", 10, "abc\xE2\x80\xA6"},
                      CutCase{"the last characters go", "abcdefgh", 5, "abcd\xE2\x80\xA6"},
                      CutCase{"spaces before the ellipsis go", "ab  cdef", 4, "ab\xE2\x80\xA6"},
                      CutCase{"a character is not split", "a\xC3\xA9\xC3\xA9", 2, "a\xE2\x80\xA6"},
                      CutCase{"nothing fits", "abc", 0.5, "\xE2\x80\xA6"}),
    tarvo::test::CaseNameOf<CutCase>);

struct FitCase {
    const char* name;
    std::string text;
    double widthMm;
    double heightMm;
    // Compared only when lines are expected; the 0 of the blank text says nothing about the
    // result.
    double sizePt;
    Lines lines;
    // True only when text is lost. A word broken over two lines is still complete, so it counts as
    // not cut.
    bool cut;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class Fitting : public ::testing::TestWithParam<FitCase> {};

// "Hello World again" needs three lines at 12 points, 15.24 mm in a box of 12 mm. At 10.5 points
// "Hello World" is 11.55 mm wide and two lines take 8.89 mm, so that size is taken.
TEST_P(Fitting, TakesTheLargestSizeThatFitsThenCuts) {
    const FitCase& c = GetParam();
    const FittedText fitted = FitText(c.text, c.widthMm, c.heightMm, FixedMeasure());
    EXPECT_EQ(fitted.lines, c.lines);
    EXPECT_EQ(fitted.cut, c.cut);
    if (!c.lines.empty()) {
        EXPECT_DOUBLE_EQ(fitted.sizePt, c.sizePt);
    }
    // The slack absorbs rounding in lines that fill the box exactly, such as 12 characters of 10
    // points in 12 mm.
    for (const std::string& line : fitted.lines)
        EXPECT_LE(FixedMeasure().WidthMm(line, fitted.sizePt), c.widthMm + 1e-9) << line;
    // One line stays even where it does not fit.
    if (fitted.lines.size() > 1) {
        // A lone line is exempt: in the box 1 mm high even 5 points need about 2.1 mm.
        EXPECT_LE(fitted.lines.size() * LineHeightMm(fitted.sizePt), c.heightMm + 1e-9);
    }
}

// A 14 mm insert less its padding leaves 12 mm by 12 mm, or 12 mm by 5.5 mm
// above and below the divider. A line takes 1.2 times its size: two lines of
// 12 points fit 12 mm.
const std::string kThirtyWords = [] {
    // At 5 points a line holds 24 characters and 12 mm hold five lines, 120 characters at most.
    // These 150 force a cut.
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "word ";
    return text;
}();

// Keeping a word whole comes before a larger size: 12 letters could stand broken at 12 points but
// take 10 points in one piece. 26 letters would need about 4.6 points, below the smallest size of
// 5, so they break: 9.5 points give three lines, just over 12 mm high, and 9 points give two of
// 13.
INSTANTIATE_TEST_SUITE_P(
    Boxes, Fitting,
    ::testing::Values(
        FitCase{"a short name at the largest size", "Copy", 12, 12, 12, {"Copy"}, false},
        FitCase{
            "two lines at the largest size", "Copy it now", 12, 12, 12, {"Copy it", "now"}, false},
        FitCase{"three lines do not fit at 12 points, two do at 10.5",
                "Hello World again",
                12,
                12,
                10.5,
                {"Hello World", "again"},
                false},
        FitCase{"a long word shrinks and breaks",
                "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                12,
                12,
                9,
                {"ABCDEFGHIJKLM", "NOPQRSTUVWXYZ"},
                false},
        FitCase{"a word is kept whole at a smaller size rather than broken",
                "ABCDEFGHIJKL",
                12,
                12,
                10,
                {"ABCDEFGHIJKL"},
                false},
        FitCase{"a half insert takes one line", "Copy it", 12, 5.5, 12, {"Copy it"}, false},
        FitCase{"too long at the smallest size is cut",
                kThirtyWords,
                12,
                12,
                5,
                {"word word word word word", "word word word word word", "word word word word word",
                 "word word word word word", "word word word word wor\xE2\x80\xA6"},
                true},
        FitCase{"a box lower than a line keeps one line",
                "word word word word word word",
                12,
                1,
                5,
                {"word word word word wor\xE2\x80\xA6"},
                true},
        FitCase{"nothing to set", " ", 12, 12, 0, {}, false}),
    tarvo::test::CaseNameOf<FitCase>);

} // namespace
} // namespace tarvo::labels
