// The label sheet as data: where each insert, mark and line of text goes, for
// both layouts and both papers, with a font of fixed widths.

#include "editor/labels/LabelSheet.h"
#include "editor/labels/TextFit.h"
#include "tests/editor/labels/FixedMeasure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tarvo::labels {
namespace {

using test::FixedMeasure;
using ::testing::HasSubstr;

constexpr double kEps = 1e-6;

LabelSheet Lay(const std::vector<KeyLabelText>& texts, int layout, LabelSettings settings = {},
               std::string title = "pad.ckd, 24-key keypad") {
    return LayOutLabelSheet(texts, layout, settings, FixedMeasure(), std::move(title));
}

KeyLabelText Text(int key, std::string one, std::string two = "") {
    KeyLabelText text;
    text.key = key;
    text.levelOne = std::move(one);
    text.levelTwo = std::move(two);
    return text;
}

struct PageCase {
    int layout;
    Paper paper;
    double width;
    double height;
    int columns;
};

class EveryPage : public ::testing::TestWithParam<PageCase> {};

// The inserts stand in the keypad's arrangement, numbered row by row from the
// top left, one insert size plus the gap apart, and the whole is centred on
// the page within its margins.
TEST_P(EveryPage, PlacesTheInsertsInTheKeypadsArrangement) {
    const PageCase& c = GetParam();
    const LabelSheet sheet = Lay(BlankKeyLabelTexts(c.layout), c.layout, {c.paper, 14});
    ASSERT_TRUE(sheet.ok()) << sheet.error;
    EXPECT_EQ(sheet.paper, c.paper);
    EXPECT_DOUBLE_EQ(sheet.widthMm, c.width);
    EXPECT_DOUBLE_EQ(sheet.heightMm, c.height);
    EXPECT_EQ(sheet.rows, 6);
    EXPECT_EQ(sheet.columns, c.columns);
    ASSERT_EQ(sheet.inserts.size(), static_cast<std::size_t>(6 * c.columns));

    const LabelInsert& first = sheet.inserts.front();
    for (std::size_t i = 0; i < sheet.inserts.size(); ++i) {
        const LabelInsert& insert = sheet.inserts[i];
        const int row = static_cast<int>(i) / c.columns;
        const int column = static_cast<int>(i) % c.columns;
        SCOPED_TRACE("key " + std::to_string(insert.key));
        EXPECT_EQ(insert.key, static_cast<int>(i) + 1);
        EXPECT_DOUBLE_EQ(insert.sizeMm, 14);
        EXPECT_NEAR(insert.xMm, first.xMm + column * 20, kEps);
        EXPECT_NEAR(insert.yMm, first.yMm + row * 20, kEps);
        EXPECT_TRUE(insert.lines.empty());
        EXPECT_FALSE(insert.hasDivider);
        // The key number in small print above the square, outside the cut.
        EXPECT_EQ(insert.keyNumber.text, std::to_string(insert.key));
        EXPECT_DOUBLE_EQ(insert.keyNumber.sizePt, kKeyNumberPt);
        EXPECT_LT(insert.keyNumber.baselineMm, insert.yMm);
        EXPECT_GT(insert.keyNumber.baselineMm - kKeyNumberPt * kMmPerPt, insert.yMm - 6);
        EXPECT_GE(insert.keyNumber.xMm, insert.xMm);
    }

    // Centred: as much room left of the marks as right of them.
    const LabelInsert& last = sheet.inserts.back();
    const double left = first.xMm - kCutMarkOffsetMm - kCutMarkMm;
    const double right = last.xMm + 14 + kCutMarkOffsetMm + kCutMarkMm;
    EXPECT_NEAR(left, c.width - right, kEps);
    EXPECT_GE(left, kPageMarginMm);
    const double top = sheet.title.baselineMm - kTitlePt * kMmPerPt;
    const double bottom = last.yMm + 14 + kCutMarkOffsetMm + kCutMarkMm;
    EXPECT_NEAR(top, c.height - bottom, kEps);
    EXPECT_GE(top, kPageMarginMm);

    // The title above the inserts, starting at their left edge.
    EXPECT_EQ(sheet.title.text, "pad.ckd, 24-key keypad");
    EXPECT_EQ(sheet.title.anchor, TextAnchor::Start);
    EXPECT_DOUBLE_EQ(sheet.title.xMm, first.xMm);
    EXPECT_LT(sheet.title.baselineMm, first.keyNumber.baselineMm - kKeyNumberPt * kMmPerPt);
}

INSTANTIATE_TEST_SUITE_P(Papers, EveryPage,
                         ::testing::Values(PageCase{24, Paper::A4, 210, 297, 4},
                                           PageCase{48, Paper::A4, 210, 297, 8},
                                           PageCase{24, Paper::Letter, 215.9, 279.4, 4},
                                           PageCase{48, Paper::Letter, 215.9, 279.4, 8}),
                         [](const auto& info) {
                             return std::to_string(info.param.layout) + "Keys" +
                                    std::string(PaperName(info.param.paper));
                         });

TEST(LabelSheet, AnyOtherLayoutIsTheSmallOne) {
    EXPECT_EQ(Lay({}, 36), Lay({}, 24));
    EXPECT_EQ(Lay({}, 0).inserts.size(), 24u);
}

// Two marks at each corner on the lines of the square's edges, outside the
// square and clear of the neighbours' marks.
TEST(LabelSheet, MarksEveryCornerOutsideTheCut) {
    const LabelSheet sheet = Lay({}, 24);
    ASSERT_EQ(sheet.cutMarks.size(), 24u * 8u);
    for (std::size_t i = 0; i < sheet.inserts.size(); ++i) {
        const LabelInsert& insert = sheet.inserts[i];
        const double x0 = insert.xMm;
        const double y0 = insert.yMm;
        const double x1 = x0 + insert.sizeMm;
        const double y1 = y0 + insert.sizeMm;
        for (std::size_t m = i * 8; m < i * 8 + 8; ++m) {
            const SheetLine& mark = sheet.cutMarks[m];
            SCOPED_TRACE("key " + std::to_string(insert.key) + " mark " + std::to_string(m % 8));
            const bool horizontal = mark.y1Mm == mark.y2Mm;
            const bool vertical = mark.x1Mm == mark.x2Mm;
            ASSERT_NE(horizontal, vertical);
            const double length =
                horizontal ? std::abs(mark.x2Mm - mark.x1Mm) : std::abs(mark.y2Mm - mark.y1Mm);
            EXPECT_NEAR(length, kCutMarkMm, kEps);
            if (horizontal) {
                // On the top or bottom edge's line, left of the left edge or
                // right of the right one.
                EXPECT_TRUE(mark.y1Mm == y0 || mark.y1Mm == y1);
                const double nearX = std::min(std::abs(mark.x1Mm - x0), std::abs(mark.x1Mm - x1));
                EXPECT_NEAR(nearX, kCutMarkOffsetMm, kEps);
                EXPECT_TRUE(std::max(mark.x1Mm, mark.x2Mm) < x0 ||
                            std::min(mark.x1Mm, mark.x2Mm) > x1);
            } else {
                EXPECT_TRUE(mark.x1Mm == x0 || mark.x1Mm == x1);
                const double nearY = std::min(std::abs(mark.y1Mm - y0), std::abs(mark.y1Mm - y1));
                EXPECT_NEAR(nearY, kCutMarkOffsetMm, kEps);
                EXPECT_TRUE(std::max(mark.y1Mm, mark.y2Mm) < y0 ||
                            std::min(mark.y1Mm, mark.y2Mm) > y1);
            }
            // No mark reaches into another insert.
            for (const LabelInsert& other : sheet.inserts) {
                const bool inside = std::min(mark.x1Mm, mark.x2Mm) > other.xMm &&
                                    std::max(mark.x1Mm, mark.x2Mm) < other.xMm + other.sizeMm &&
                                    std::min(mark.y1Mm, mark.y2Mm) > other.yMm &&
                                    std::max(mark.y1Mm, mark.y2Mm) < other.yMm + other.sizeMm;
                EXPECT_FALSE(inside) << "inside key " << other.key;
            }
        }
    }
}

// The texts of a 14 mm insert: 12 mm by 12 mm inside the padding, or 5.5 mm
// high above and below the divider, which lies across the middle.
TEST(LabelSheet, SetsLevelOneAboveTheDividerAndLevelTwoBelow) {
    const LabelSheet sheet =
        Lay({Text(1, "Copy", "Paste"), Text(2, "Copy"), Text(3, "", "Paste")}, 24);
    ASSERT_TRUE(sheet.ok()) << sheet.error;

    const LabelInsert& both = sheet.inserts[0];
    ASSERT_TRUE(both.hasDivider);
    const double middle = both.yMm + 7;
    EXPECT_NEAR(both.divider.y1Mm, middle, kEps);
    EXPECT_NEAR(both.divider.y2Mm, middle, kEps);
    EXPECT_NEAR(both.divider.x1Mm, both.xMm + kInsertPaddingMm, kEps);
    EXPECT_NEAR(both.divider.x2Mm, both.xMm + 14 - kInsertPaddingMm, kEps);
    ASSERT_EQ(both.lines.size(), 2u);
    EXPECT_EQ(both.lines[0].text, "Copy");
    EXPECT_EQ(both.lines[1].text, "Paste");
    EXPECT_LT(both.lines[0].baselineMm, middle);
    EXPECT_GT(both.lines[0].baselineMm - 12 * kMmPerPt, both.yMm);
    EXPECT_GT(both.lines[1].baselineMm - 12 * kMmPerPt, middle);
    EXPECT_LT(both.lines[1].baselineMm, both.yMm + 14);
    for (const SheetText& line : both.lines) {
        EXPECT_DOUBLE_EQ(line.sizePt, 12);
        EXPECT_EQ(line.anchor, TextAnchor::Middle);
        EXPECT_NEAR(line.xMm, both.xMm + 7, kEps);
    }

    // Without a Level 2 text: no divider, the line in the middle of the square.
    const LabelInsert& one = sheet.inserts[1];
    EXPECT_FALSE(one.hasDivider);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_NEAR(one.lines[0].baselineMm, one.yMm + 7 + 0.35 * 12 * kMmPerPt, kEps);

    // A Level 2 text alone still has its line and its place below it.
    const LabelInsert& two = sheet.inserts[2];
    EXPECT_TRUE(two.hasDivider);
    ASSERT_EQ(two.lines.size(), 1u);
    EXPECT_EQ(two.lines[0].text, "Paste");
    EXPECT_GT(two.lines[0].baselineMm, two.yMm + 7);
}

// A text too long for its half, and one too long even at the smallest size.
TEST(LabelSheet, ShrinksLongTextsAndCutsWhatDoesNotFit) {
    std::string endless;
    for (int i = 0; i < 40; ++i)
        endless += "word ";
    const LabelSheet sheet = Lay(
        {Text(1, "Hello World again"), Text(2, "Copy", "Hello World again"), Text(3, endless)}, 24);
    ASSERT_TRUE(sheet.ok()) << sheet.error;

    const std::vector<SheetText>& whole = sheet.inserts[0].lines;
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0].text, "Hello World");
    EXPECT_EQ(whole[1].text, "again");
    EXPECT_DOUBLE_EQ(whole[0].sizePt, 10.5);
    EXPECT_NEAR(whole[1].baselineMm - whole[0].baselineMm, LineHeightMm(10.5), kEps);

    // Below the divider, 5.5 mm high: one line of 7 points (12 mm hold 17
    // characters of 7 points) before two lines of anything larger.
    const std::vector<SheetText>& half = sheet.inserts[1].lines;
    ASSERT_EQ(half.size(), 2u);
    EXPECT_EQ(half[0].text, "Copy");
    EXPECT_DOUBLE_EQ(half[0].sizePt, 12);
    EXPECT_EQ(half[1].text, "Hello World again");
    EXPECT_DOUBLE_EQ(half[1].sizePt, 7);

    const std::vector<SheetText>& cut = sheet.inserts[2].lines;
    ASSERT_EQ(cut.size(), 5u);
    EXPECT_EQ(cut.back().text, "word word word word wor\xE2\x80\xA6");
    for (const SheetText& line : cut)
        EXPECT_DOUBLE_EQ(line.sizePt, kSmallestTextPt);
}

TEST(LabelSheet, TakesEachTextByItsKeyNumber) {
    const LabelSheet sheet = Lay({Text(48, "Last"), Text(5, "Five"), Text(99, "None")}, 48);
    ASSERT_EQ(sheet.inserts.size(), 48u);
    EXPECT_EQ(sheet.inserts[4].lines.at(0).text, "Five");
    EXPECT_EQ(sheet.inserts[47].lines.at(0).text, "Last");
    for (const LabelInsert& insert : sheet.inserts)
        if (insert.key != 5 && insert.key != 48) {
            EXPECT_TRUE(insert.lines.empty()) << insert.key;
        }
}

TEST(LabelSheet, CutsATitleWiderThanTheInserts) {
    // Four 8 mm inserts with their gaps are 50 mm wide: 50 characters of
    // 10 points.
    const std::string title(60, 'x');
    const LabelSheet sheet = Lay({}, 24, {Paper::A4, 8}, title);
    ASSERT_TRUE(sheet.ok()) << sheet.error;
    EXPECT_EQ(sheet.title.text, std::string(49, 'x') + "\xE2\x80\xA6");
    EXPECT_EQ(Lay({}, 24, {Paper::A4, 8}, std::string(50, 'x')).title.text, std::string(50, 'x'));
}

struct SizeCase {
    int layout;
    Paper paper;
    double largest;
    std::string error; // for a tenth of a millimetre more
};

class InsertSizes : public ::testing::TestWithParam<SizeCase> {};

// The largest insert that fits fits, a tenth more does not, and the failure
// says why and what does fit.
TEST_P(InsertSizes, FitUpToTheLargestThatTheirPaperHolds) {
    const SizeCase& c = GetParam();
    EXPECT_DOUBLE_EQ(LargestInsertMm(c.layout, c.paper), c.largest);
    EXPECT_EQ(LabelSheetProblem(c.layout, {c.paper, c.largest}), "");
    const LabelSheet fits = Lay({}, c.layout, {c.paper, c.largest});
    ASSERT_TRUE(fits.ok()) << fits.error;
    for (const SheetLine& mark : fits.cutMarks) {
        EXPECT_GE(std::min(mark.x1Mm, mark.x2Mm), kPageMarginMm - kEps);
        EXPECT_LE(std::max(mark.x1Mm, mark.x2Mm), fits.widthMm - kPageMarginMm + kEps);
        EXPECT_LE(std::max(mark.y1Mm, mark.y2Mm), fits.heightMm - kPageMarginMm + kEps);
    }

    const double tooLarge = c.largest + 0.1;
    const LabelSheet fails = Lay({}, c.layout, {c.paper, tooLarge});
    EXPECT_FALSE(fails.ok());
    EXPECT_TRUE(fails.inserts.empty());
    EXPECT_TRUE(fails.cutMarks.empty());
    EXPECT_EQ(fails.error, c.error);
    EXPECT_EQ(LabelSheetProblem(c.layout, {c.paper, tooLarge}), c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, InsertSizes,
    ::testing::Values(SizeCase{24, Paper::A4, 39.1,
                               "Inserts of 39.2 mm for the 24-key keypad do not fit on "
                               "A4 paper; at most 39.1 mm fit."},
                      SizeCase{48, Paper::A4, 17.8,
                               "Inserts of 17.9 mm for the 48-key keypad do not fit on "
                               "A4 paper; at most 17.8 mm fit."},
                      SizeCase{24, Paper::Letter, 36.2,
                               "Inserts of 36.3 mm for the 24-key keypad do not fit on "
                               "Letter paper; at most 36.2 mm fit."},
                      SizeCase{48, Paper::Letter, 18.6,
                               "Inserts of 18.7 mm for the 48-key keypad do not fit on "
                               "Letter paper; at most 18.6 mm fit."}),
    [](const auto& info) {
        return std::to_string(info.param.layout) + "Keys" +
               std::string(PaperName(info.param.paper));
    });

TEST(LabelSheet, RefusesSizesOutsideTheRange) {
    const std::string range = "The insert size must lie between 8 and 40 mm.";
    for (const double size : {0.0, 7.9, 40.1, -14.0, std::nan("")}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(LabelSheetProblem(24, {Paper::A4, size}), range);
        EXPECT_EQ(Lay({}, 24, {Paper::A4, size}).error, range);
    }
    EXPECT_TRUE(Lay({}, 48, {Paper::A4, kMinInsertMm}).ok());
    EXPECT_TRUE(Lay({}, 48, {Paper::Letter, kDefaultInsertMm}).ok());
    // The largest size of the range fits no page.
    EXPECT_THAT(LabelSheetProblem(24, {Paper::A4, kMaxInsertMm}), HasSubstr("do not fit"));
}

TEST(LabelSheet, TitlesNameTheDefinitionAndTheLayout) {
    EXPECT_EQ(LabelSheetTitle("pad.ckd", 24), "pad.ckd, 24-key keypad");
    EXPECT_EQ(LabelSheetTitle("pad.ckd", 48), "pad.ckd, 48-key keypad");
    EXPECT_EQ(LabelSheetTitle("", 48), "Keycap labels, 48-key keypad");
}

} // namespace
} // namespace tarvo::labels
