#include "tools/mkhelp/HelpStyle.h"

#include "tools/mkhelp/CodeBlocks.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <utility>
#include <vector>

namespace tarvo {

namespace {

const QColor kHeadingColor(0x1f, 0x3a, 0x5f);
const QColor kCodeBackground(0xf0, 0xf0, 0xf0);
const QColor kRuleColor(0xa0, 0xa0, 0xa0);
const QColor kHeaderBackground(0xe4, 0xe9, 0xf0);

QFont BodyFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    return font;
}

void StyleBlock(QTextCursor& cursor, const QTextBlock& block) {
    QTextBlockFormat format = block.blockFormat();
    const int level = format.headingLevel();
    if (level > 0) {
        format.setTopMargin(level == 1 ? 0 : level == 2 ? 18 : 12);
        format.setBottomMargin(level == 1 ? 12 : 6);
        QTextCharFormat text;
        text.setForeground(kHeadingColor);
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(text);
    } else if (IsCodeBlock(format)) {
        // The reader keeps a code line on one line, which the page would cut off
        // at its edge: a line wider than the text wraps instead.
        format.setNonBreakableLines(false);
        format.setBackground(kCodeBackground);
        format.setLeftMargin(12);
        format.setTopMargin(0);
        format.setBottomMargin(0);
        // Space before the first and after the last line of the block.
        if (!IsCodeBlock(block.previous()))
            format.setTopMargin(4);
        if (!IsCodeBlock(block.next()))
            format.setBottomMargin(8);
    } else {
        format.setBottomMargin(block.textList() ? 2 : 6);
    }
    // Airy text; the lines of a code block stay close, so that its shading is one.
    if (!IsCodeBlock(format))
        format.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
}

// Code in a fixed-pitch font a little smaller than the body text.
void StyleCodeText(QTextDocument& document) {
    QTextCharFormat code;
    code.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
    code.setFontPointSize(9);
    // The ranges first: changing formats may join fragments under an iterator.
    std::vector<std::pair<int, int>> ranges;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().fontFixedPitch())
                ranges.emplace_back(fragment.position(), fragment.length());
        }
    }
    QTextCursor cursor(&document);
    for (const auto& [position, length] : ranges) {
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(code);
    }
}

void StyleTable(QTextTable& table) {
    QTextTableFormat format = table.format();
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(4);
    format.setTopMargin(4);
    format.setBottomMargin(10);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setHeaderRowCount(1);
    table.setFormat(format);
    // A rule under every row; the header row shaded.
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            QTextTableCell cell = table.cellAt(row, column);
            QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            cellFormat.setBottomBorder(1);
            cellFormat.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            cellFormat.setBottomBorderBrush(kRuleColor);
            if (row == 0)
                cellFormat.setBackground(kHeaderBackground);
            cell.setFormat(cellFormat);
        }
    }
}

std::vector<QTextTable*> Tables(QTextFrame* frame) {
    std::vector<QTextTable*> tables;
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables.push_back(table);
        const std::vector<QTextTable*> inner = Tables(child);
        tables.insert(tables.end(), inner.begin(), inner.end());
    }
    return tables;
}

} // namespace

void StyleHelpDocument(QTextDocument& document) {
    document.setDefaultFont(BodyFont());
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        StyleBlock(cursor, block);
    StyleCodeText(document);
    for (QTextTable* table : Tables(document.rootFrame()))
        StyleTable(*table);
    cursor.endEditBlock();
}

} // namespace tarvo
