// The label sheet as an SVG document for editing.

#include "editor/labels/LabelSheetSvg.h"
#include "tests/editor/labels/FixedMeasure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace tarvo::labels {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(LabelSheetSvg, IsAPageInMillimetresWithEveryInsertAndMark) {
    for (const auto& [layout, paper, size] :
         {std::tuple{24, Paper::A4,
                     std::string("width=\"210mm\" height=\"297mm\" viewBox=\"0 0 210 297\"")},
          std::tuple{
              48, Paper::Letter,
              std::string("width=\"215.9mm\" height=\"279.4mm\" viewBox=\"0 0 215.9 279.4\"")}}) {
        SCOPED_TRACE(layout);
        // The fixed measure makes the layout independent of the fonts installed.
        const LabelSheet sheet = LayOutLabelSheet(BlankKeyLabelTexts(layout), layout, {paper, 14},
                                                  test::FixedMeasure(), "Blank");
        const std::string svg = LabelSheetSvg(sheet);
        EXPECT_THAT(svg, StartsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
        EXPECT_THAT(svg, HasSubstr(size));
        EXPECT_EQ(Count(svg, "<rect "), layout);
        // Eight marks to an insert make 192 lines for 24 keys and 384 for 48. Blank inserts have
        // no divider, which would add to the count.
        EXPECT_EQ(Count(svg, "<line "), layout * 8);
        EXPECT_EQ(Count(svg, "<g id=\"key"), layout);
        EXPECT_THAT(svg, HasSubstr("<g id=\"key" + std::to_string(layout) + "\">"));
        EXPECT_THAT(svg, HasSubstr(">" + std::to_string(layout) + "</text>"));
        EXPECT_THAT(svg, HasSubstr("<title>Blank</title>"));
        // Seven characters are "</svg>" and the line end, so nothing may follow the closing tag.
        EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
        // Numbers are written with a point whatever the locale.
        EXPECT_FALSE(std::regex_search(svg, std::regex("[0-9],[0-9]")));
    }
}

TEST(LabelSheetSvg, PlacesTheInsertsAndTextsOfTheSheet) {
    const LabelSheet sheet =
        LayOutLabelSheet({{1, "Copy", "Paste", false}}, 24, {}, test::FixedMeasure(), "pad");
    const std::string svg = LabelSheetSvg(sheet);
    // 14 mm and a text of 12 points, 12 * 25.4 / 72 = 4.233 mm.
    EXPECT_THAT(svg, HasSubstr("width=\"14\" height=\"14\""));
    // Four characters at 12 points measure 4 * 12 * 0.1 = 4.8 mm, well within 14 mm, so the text
    // keeps its full size.
    EXPECT_THAT(svg,
                HasSubstr("font-size=\"4.233\" text-anchor=\"middle\" fill=\"#000000\">Copy<"));
    EXPECT_THAT(svg, HasSubstr(">Paste</text>"));
    // The divider, one line more than the marks.
    EXPECT_EQ(Count(svg, "<line "), 24 * 8 + 1);
    // Four inserts of 14 mm with three gaps of 6 mm and the marks, 79 mm,
    // centred on 210 mm: the first insert's left edge 68 mm from the page's.
    EXPECT_DOUBLE_EQ(sheet.inserts[0].xMm, 68);
    // The four inserts and three gaps are 74 mm wide, and (210 - 74) / 2 gives 68 again; the marks
    // add 2.5 mm on either side. Whole numbers are written without decimals.
    EXPECT_THAT(svg, HasSubstr("<rect x=\"68\" y=\""));
}

TEST(LabelSheetSvg, EscapesTextsForXml) {
    // XML 1.0 forbids the character 0x01 even in escaped form, so it has to be left out; 0x7F is
    // dropped along with it, and "xyz" remains. The title goes through the same escaping as the
    // key texts.
    const LabelSheet sheet =
        LayOutLabelSheet({{1, "a&<\"d\">", "", false}, {2, "x\x01y\x7Fz", "", false}}, 48, {},
                         test::FixedMeasure(), "R&D <pads>");
    const std::string svg = LabelSheetSvg(sheet);
    EXPECT_THAT(svg, HasSubstr("<title>R&amp;D &lt;pads&gt;</title>"));
    EXPECT_THAT(svg, HasSubstr(">a&amp;&lt;&quot;d&quot;&gt;</text>"));
    EXPECT_THAT(svg, HasSubstr(">xyz</text>"));
    EXPECT_THAT(svg, Not(HasSubstr("\x01")));
}

TEST(LabelSheetSvg, ASheetThatWasNotLaidOutGivesNothing) {
    // Inserts of 30 mm are too large for 48 keys on A4, so the layout fails and the sheet carries
    // an error.
    const LabelSheet sheet = LayOutLabelSheet({}, 48, {Paper::A4, 30}, test::FixedMeasure(), "pad");
    ASSERT_FALSE(sheet.ok());
    // A failed sheet gives an empty string, not a document without inserts, so a caller can tell
    // the two apart.
    EXPECT_EQ(LabelSheetSvg(sheet), "");
}

} // namespace
} // namespace tarvo::labels
