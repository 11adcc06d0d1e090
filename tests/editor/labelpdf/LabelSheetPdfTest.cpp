// The label sheet drawn as a PDF, read back with Poppler's pdfinfo and
// pdftotext. The texts checked are short enough to fit their inserts in any
// font, so the machine's fonts do not matter.

#include "editor/labelpdf/LabelSheetPdf.h"
#include "editor/labels/LabelSheetSvg.h"
#include "editor/model/KeypadClass.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/TempFolder.h"

#include <QXmlStreamReader>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace tarvo::labels {
namespace {

using ::testing::HasSubstr;

using test::CommandOutput;

// The shell returns 0 only if both tools are found. The tests that read a PDF back skip themselves
// otherwise, so a machine without Poppler does not report failures.
bool HavePoppler() {
    return std::system("command -v pdfinfo >/dev/null 2>&1 && "
                       "command -v pdftotext >/dev/null 2>&1") == 0;
}

// Single quotes keep the shell from splitting a path at its blanks, as in "pad labels.pdf". The
// path itself must not contain a single quote.
std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

class LabelSheetPdf : public ::testing::Test {
  protected:
    // Key and level count from 0, while the sheet numbers keys from 1. The name goes to the
    // current key and level, so both are selected first, and the selection stays there afterwards.
    static void Name(TKeypadClass& keypad, int key, int level, const std::string& name) {
        keypad.setKey(static_cast<std::uint8_t>(key));
        keypad.setLevel(static_cast<std::uint8_t>(level));
        keypad.SetMacroName(name);
    }

    // gtest builds a new fixture for each test, so each one writes into a folder object of its
    // own.
    test::TempFolder temp;
};

struct PageCase {
    int layout;
    Paper paper;
    // Compared with pdfinfo's output as text, so it must match its wording and rounding exactly.
    const char* pageSize;
};

class EveryPdfPage : public LabelSheetPdf, public ::testing::WithParamInterface<PageCase> {};

TEST_P(EveryPdfPage, IsOnePageOfThePaperHoldingTheKeysTexts) {
    if (!HavePoppler())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
    const PageCase& c = GetParam();
    TKeypadClass keypad;
    Name(keypad, 0, 0, "Cut");
    Name(keypad, 1, 0, "Copy");
    Name(keypad, 1, 1, "Paste");
    // The last key, index 23 or 47, shows that the sheet reaches the end of the layout.
    Name(keypad, c.layout - 1, 0, "End");
    keypad.setKey(2);
    // Applies to key 2, selected just above; its insert is where the word "Shift" looked for below
    // comes from.
    keypad.setKeytype(ktShift);
    const std::string path = temp.file("pad labels.pdf");
    const std::string title = LabelSheetTitle("pad.ckd", c.layout);

    const Result written = MakeLabelSheetPdf(keypad, c.layout, {c.paper, 14}, path, title);
    ASSERT_TRUE(written.ok()) << written.error();

    const std::string info = CommandOutput("pdfinfo " + Quoted(path) + " 2>&1");
    // The runs of blanks are pdfinfo's column padding. The line end is part of the match so that a
    // count such as 10 cannot pass for 1.
    EXPECT_THAT(info, HasSubstr("Pages:           1\n"));
    EXPECT_THAT(info, HasSubstr(std::string("Page size:       ") + c.pageSize + "\n"));
    EXPECT_THAT(info, HasSubstr("Title:           " + title + "\n"));

    // The dash sends the text to standard output instead of a file, and 2>&1 puts any error
    // message into the string that a failed check prints.
    const std::string text = CommandOutput("pdftotext " + Quoted(path) + " - 2>&1");
    for (const std::string& word :
         {title, std::string("Cut"), std::string("Copy"), std::string("Paste"), std::string("End"),
          std::string("Shift"), std::to_string(c.layout)})
        EXPECT_THAT(text, HasSubstr(word)) << word;
}

INSTANTIATE_TEST_SUITE_P(Papers, EveryPdfPage,
                         ::testing::Values(PageCase{24, Paper::A4, "595 x 842 pts (A4)"},
                                           PageCase{48, Paper::A4, "595 x 842 pts (A4)"},
                                           PageCase{24, Paper::Letter, "612 x 792 pts (letter)"},
                                           PageCase{48, Paper::Letter, "612 x 792 pts (letter)"}),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // and each must be unique, hence layout and paper together.
                             return std::to_string(info.param.layout) + "Keys" +
                                    std::string(PaperName(info.param.paper));
                         });

TEST_F(LabelSheetPdf, ABlankSheetHasTheKeyNumbersAndTheTitle) {
    if (!HavePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const std::string path = temp.file("blank.pdf");
    ASSERT_TRUE(MakeBlankLabelSheetPdf(48, {}, path, LabelSheetTitle("", 48)).ok());
    const std::string text = CommandOutput("pdftotext " + Quoted(path) + " - 2>&1");
    EXPECT_THAT(text, HasSubstr("Keycap labels, 48-key keypad"));
    // The title already contains 48, so it is 47 that shows the key numbers are drawn.
    EXPECT_THAT(text, HasSubstr("47"));
    EXPECT_THAT(text, HasSubstr("48"));
}

// A failure leaves no file, and an existing file as it was.
TEST_F(LabelSheetPdf, FailuresSayWhyAndWriteNothing) {
    const TKeypadClass keypad;
    const std::string missing = temp.file("no such folder/pad.pdf");
    const Result noFolder = MakeLabelSheetPdf(keypad, 24, {}, missing, "pad");
    ASSERT_FALSE(noFolder.ok());
    EXPECT_THAT(noFolder.error(), HasSubstr("Unable to write to " + missing + ": "));
    // The export must report the missing folder and not create it.
    EXPECT_FALSE(std::filesystem::exists(temp.file("no such folder")));

    const std::string existing = temp.write("old.pdf", "old");
    // 20 mm is above the 17.8 mm that fit, so the call is refused although the path can be
    // written; the old content must survive that.
    const Result tooLarge = MakeLabelSheetPdf(keypad, 48, {Paper::A4, 20}, existing, "pad");
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_EQ(tooLarge.error(), "Inserts of 20 mm for the 48-key keypad do not fit on A4 paper; "
                                "at most 17.8 mm fit.");
    EXPECT_EQ(test::readBytes(existing), "old");
    // Lists the whole folder after both failures, so a partial or temporary file left behind by
    // either would show up here.
    EXPECT_EQ(test::namesIn(temp.path()), (std::vector<std::string>{"old.pdf"}));
}

// The SVG template is read back by an XML reader: every text as it was given,
// whatever characters it holds.
TEST_F(LabelSheetPdf, TheSvgReadsBackAsXml) {
    const std::unique_ptr<TextMeasure> measure = MakeQtTextMeasure();
    const std::string odd = "<&>\"'";
    // XML does not allow "]]>" to stand literally in text, so it must be escaped even without a
    // markup character before it. The title adds an ampersand and a dash of three UTF-8 bytes.
    const LabelSheet sheet =
        LayOutLabelSheet({{1, odd, "]]>", false}}, 24, {}, *measure, "R&D \xE2\x80\x94 <pads>");
    const std::string svg = LabelSheetSvg(sheet);
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    QStringList texts;
    int rects = 0;
    // atEnd also turns true on a parse error, so the loop ends on malformed XML and hasError must
    // be checked before the counts are trusted. A text with a child element counts as an error
    // too, raised by readElementText.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QStringLiteral("rect"))
            ++rects;
        else if (reader.name() == QStringLiteral("text"))
            texts << reader.readElementText();
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // Only key 1 was given a label, yet the sheet has an insert for each of the 24 keys, numbered
    // up to 24.
    EXPECT_EQ(rects, 24);
    EXPECT_TRUE(texts.contains(QString::fromUtf8("R&D \xE2\x80\x94 <pads>")));
    EXPECT_TRUE(texts.contains(QString::fromStdString(odd)));
    EXPECT_TRUE(texts.contains(QStringLiteral("]]>")));
    EXPECT_TRUE(texts.contains(QStringLiteral("24")));
}

// The widths the layout works with: none for no text, more for more text and
// for a larger size, in proportion to the size.
TEST_F(LabelSheetPdf, MeasuresInTheFontOfThePdf) {
    const std::unique_ptr<TextMeasure> measure = MakeQtTextMeasure();
    EXPECT_DOUBLE_EQ(measure->WidthMm("", 12), 0);
    const double copy = measure->WidthMm("Copy", 12);
    // The bounds are wide because the font depends on the machine; they catch a wrong unit, not a
    // slightly different width.
    EXPECT_GT(copy, 2);
    EXPECT_LT(copy, 20);
    EXPECT_GT(measure->WidthMm("Copy Paste", 12), copy);
    // Half the size should give half the width, with a twentieth of the full width to spare for
    // rounding: a width of 10 mm at 12 points allows 4.5 to 5.5 mm at 6.
    EXPECT_NEAR(measure->WidthMm("Copy", 6), copy / 2, copy / 20);
}

} // namespace
} // namespace tarvo::labels
