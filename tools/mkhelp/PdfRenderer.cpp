/*
 * Prints a laid-out text document to an A4 PDF with a footer on each page. WritePdf opens the
 * output, binds the document's layout to the PDF writer, sets the page size and lets
 * KeepGroupsTogether move the breaks. It then draws the document once per page, shifted and
 * clipped to that page's slice. The page size has to be set before the grouping, and pages counted
 * after it.
 */
#include "tools/mkhelp/PdfRenderer.h"

#include "tools/mkhelp/Pagination.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace tarvo {

namespace {

constexpr int kResolutionDpi = 300;
constexpr qreal kDocumentDpi = 96.0;
constexpr qreal kMmPerInch = 25.4;

QFont FooterFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    return font;
}

// The title at the left and "Page n of m" at the right, under a thin line.
void DrawFooter(QPainter& painter, const QRectF& footer, const QString& title, int page,
                int pages) {
    painter.save();
    painter.setFont(FooterFont());
    painter.setPen(QPen(Qt::gray, kResolutionDpi / 150.0));
    painter.drawLine(footer.topLeft(), footer.topRight());
    painter.setPen(Qt::darkGray);
    const int flags = Qt::AlignBottom | Qt::TextSingleLine;
    painter.drawText(footer, flags | Qt::AlignLeft, title);
    painter.drawText(footer, flags | Qt::AlignRight,
                     QStringLiteral("Page %1 of %2").arg(page).arg(pages));
    painter.restore();
}

} // namespace

qreal TextWidthInDocumentUnits() {
    // Millimetres to inches to 96-dpi units: a text width of 160 mm would give 160 / 25.4 * 96,
    // about 605.
    return (kPageWidthMm - 2 * kSideMarginMm) / kMmPerInch * kDocumentDpi;
}

QString WritePdf(QTextDocument& document, const QString& title, const QString& pdfPath) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an early
    // return leaves an existing PDF as it was.
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly))
        return pdfPath + ": " + file.errorString();

    QPdfWriter writer(&file);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("tarvo-mkhelp"));
    writer.setResolution(kResolutionDpi);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kSideMarginMm, kTopMarginMm, kSideMarginMm, kBottomMarginMm),
                    QPageLayout::Millimeter));

    QPainter painter;
    if (!painter.begin(&writer))
        return pdfPath + ": cannot start the PDF";

    // Lay the text out in the writer's units, leaving room for the footer.
    document.documentLayout()->setPaintDevice(&writer);
    // The writer's page layout already supplies the margins; a document margin would add to them.
    document.setDocumentMargin(0);
    const QRectF area(0, 0, writer.width(), writer.height());
    // Measured against the writer, so the height comes out in its 300-dpi units like the page
    // area.
    const qreal footerHeight = 2.2 * QFontMetricsF(FooterFont(), &writer).height();
    const QSizeF pageSize(area.width(), area.height() - footerHeight);
    document.setPageSize(pageSize);
    KeepGroupsTogether(document);

    const int pages = document.pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        // The document is one tall strip: page index 2 starts two page heights down and is pulled
        // up by that much.
        const qreal top = page * pageSize.height();
        painter.save();
        painter.translate(0, -top);
        // Lines moved on to the next page still reach into this one's clip area.
        painter.setClipRect(QRectF(QPointF(0, top), pageSize));
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(QPointF(0, top), pageSize);
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        // The top third of the reserved strip stays blank: of a height of 90, 30 is gap and 60 is
        // footer.
        const QRectF footer(0, pageSize.height() + footerHeight / 3, area.width(),
                            footerHeight * 2 / 3);
        DrawFooter(painter, footer, title, page + 1, pages);
    }
    // Ending the painter completes the PDF data, so it must come before the commit.
    if (!painter.end())
        return pdfPath + ": cannot finish the PDF";
    if (!file.commit())
        return pdfPath + ": " + file.errorString();
    return {};
}

} // namespace tarvo
