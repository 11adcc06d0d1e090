// Code blocks of the help documents on the page: a line wider than the text
// wraps, every character is laid out, and no line reaches past the margin.

#include "tests/support/TempFolder.h"
#include "tools/mkhelp/CodeBlocks.h"
#include "tools/mkhelp/HelpDocument.h"
#include "tools/mkhelp/HelpStyle.h"
#include "tools/mkhelp/PdfRenderer.h"

#include <QAbstractTextDocumentLayout>
#include <QString>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextLine>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tarvo {
namespace {

// `wraps` says whether the block must take more than one line, so a short line that wraps fails as
// well as a long one that does not.
struct CodeCase {
    const char* name;
    std::string markdown;
    bool wraps;
};

// GoogleTest finds this through the namespace of CodeCase, so the two must stay together. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const CodeCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

class CodeBlockOnPage : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CodeBlockOnPage, KeepsEveryCharacterWithinTheTextWidth) {
    test::TempFolder folder;
    const std::string path = folder.write("help.md", "# Help\n\nText.\n\n" + GetParam().markdown);
    HelpDocumentResult loaded =
        LoadHelpDocument(QString::fromStdString(path), TextWidthInDocumentUnits());
    // Stops before the pointer is used and prints the loader's error.
    ASSERT_TRUE(loaded.document) << loaded.error.toStdString();
    QTextDocument& document = *loaded.document;
    StyleHelpDocument(document);
    document.setTextWidth(TextWidthInDocumentUnits());
    document.documentLayout()->documentSize(); // lays the whole document out

    int codeBlocks = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!IsCodeBlock(block))
            continue;
        ++codeBlocks;
        const QTextLayout* layout = block.layout();
        ASSERT_NE(layout, nullptr);
        // The block's own margins narrow the space its lines may fill.
        const qreal room = TextWidthInDocumentUnits() - block.blockFormat().leftMargin() -
                           block.blockFormat().rightMargin();
        int laidOut = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // naturalTextWidth() measures the text itself, while width() would give the space the
            // line was offered and hide an overflow. The half unit allows for rounding.
            EXPECT_LE(line.naturalTextWidth(), room + 0.5) << "line " << i;
            laidOut += line.textLength();
        }
        // Lines that skip or cut off characters would add up to less than the block's text.
        EXPECT_EQ(laidOut, block.text().size());
        EXPECT_EQ(layout->lineCount() > 1, GetParam().wraps) << layout->lineCount() << " lines";
    }
    // Guards against a loop that finds no code block and so checks nothing.
    EXPECT_EQ(codeBlocks, 1);
}

// The last case repeats 12 characters 20 times without a space, so its 240 characters fit only if
// a line may break inside a word.
INSTANTIATE_TEST_SUITE_P(
    Lines, CodeBlockOnPage,
    ::testing::Values(CodeCase{"ShortFencedLine", "```\nmake run\n```\n", false},
                      CodeCase{"ShortIndentedLine", "    make run\n", false},
                      CodeCase{"LongFencedLineOfWords",
                               "```text\n" + Repeated("Key 1, level 1: ", 16) + "\n```\n", true},
                      CodeCase{"LongIndentedLineOfWords",
                               "    " + Repeated("--cli --yes ", 20) + "\n", true},
                      CodeCase{"LongLineWithoutSpaces",
                               "```\n" + Repeated("Macro_Files/", 20) + "\n```\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvo
