#pragma once

#include <QString>
#include <QTextDocument>

namespace tarvo {

// The page set-up of the help documents: A4 with 20 mm side margins.
inline constexpr qreal kPageWidthMm = 210.0;
inline constexpr qreal kSideMarginMm = 20.0;
inline constexpr qreal kTopMarginMm = 18.0;
inline constexpr qreal kBottomMarginMm = 15.0;

// The width of the text on a page in the document's 96-dpi units.
qreal TextWidthInDocumentUnits();

// Lays `document` out on A4 pages and writes them to `pdfPath`, with `title` as the
// document's title and in each page's footer beside the page number. The file is
// replaced only when the whole document was written. Returns an empty text on
// success, otherwise what went wrong.
QString WritePdf(QTextDocument& document, const QString& title, const QString& pdfPath);

} // namespace tarvo
