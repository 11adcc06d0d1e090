#pragma once

#include <QString>
#include <QTextDocument>

#include <memory>

namespace tarvo {

// A Markdown help file read into a text document, ready to be laid out on pages.
struct HelpDocumentResult {
    std::unique_ptr<QTextDocument> document; // null when the file could not be read
    QString error;
};

// Reads the Markdown file at `markdownPath` (UTF-8). Images are looked up relative
// to the file's folder; an image whose file is missing or unreadable is left out,
// and one wider than `maxImageWidth` (in the document's 96-dpi units) is scaled down
// to that width.
HelpDocumentResult LoadHelpDocument(const QString& markdownPath, qreal maxImageWidth);

} // namespace tarvo
