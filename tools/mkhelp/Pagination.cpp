#include "tools/mkhelp/Pagination.h"

#include "tools/mkhelp/CodeBlocks.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

#include <cmath>

namespace tarvo {

namespace {

int PageAt(const QTextDocument& document, qreal y) {
    return static_cast<int>(std::floor(y / document.pageSize().height()));
}

int FirstPage(const QTextDocument& document, const QTextBlock& block) {
    return PageAt(document, document.documentLayout()->blockBoundingRect(block).top());
}

int LastPage(const QTextDocument& document, const QTextBlock& block) {
    return PageAt(document, document.documentLayout()->blockBoundingRect(block).bottom() - 1);
}

QTextTable* TableOf(const QTextBlock& block) {
    return QTextCursor(block).currentTable();
}

// A heading goes with what follows it, a code block and a table with the line
// before them, and the lines of a code block or a table with each other.
bool KeepWithNext(const QTextBlock& block) {
    const QTextBlock next = block.next();
    if (!next.isValid())
        return false;
    return block.blockFormat().headingLevel() > 0 || IsCodeBlock(next) || TableOf(next);
}

bool BreaksBefore(const QTextBlock& block) {
    return block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

// The first block of the group that `block` ends or continues.
QTextBlock GroupStart(QTextBlock block) {
    while (block.previous().isValid() && KeepWithNext(block.previous()))
        block = block.previous();
    return block;
}

// The start of the first group that the page end splits and that does not start
// a page already; an invalid block when there is none.
QTextBlock FirstSplitGroup(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!KeepWithNext(block))
            continue;
        const int page = FirstPage(document, block);
        if (LastPage(document, block) == page && FirstPage(document, block.next()) == page)
            continue;
        const QTextBlock start = GroupStart(block);
        if (!BreaksBefore(start))
            return start;
    }
    return {};
}

} // namespace

void KeepGroupsTogether(QTextDocument& document) {
    // Each pass moves one group to a new page and lays the rest out again; a moved
    // group is never moved again, so the passes end.
    for (QTextBlock start = FirstSplitGroup(document); start.isValid();
         start = FirstSplitGroup(document)) {
        QTextBlockFormat format = start.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(start).setBlockFormat(format);
        // A changed block format alone leaves later blocks half laid out.
        document.markContentsDirty(0, document.characterCount());
    }
}

} // namespace tarvo
