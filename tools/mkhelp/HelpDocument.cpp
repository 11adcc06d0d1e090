/*
 * Loads a Markdown file into a QTextDocument and settles its images before anyone lays it out.
 * After parsing, FindImages lists the image fragments, and each one goes to PlaceImage if its file
 * yields a picture or to RemoveImage if not. Both edit the document through the positions in that
 * list, so the list must be taken after parsing and before the first edit.
 */
#include "tools/mkhelp/HelpDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <vector>

namespace tarvo {

namespace {

struct ImageSpot {
    int position;
    int length;
    QTextImageFormat format;
};

std::vector<ImageSpot> FindImages(const QTextDocument& document) {
    std::vector<ImageSpot> spots;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                spots.push_back({fragment.position(), fragment.length(),
                                 fragment.charFormat().toImageFormat()});
        }
    }
    return spots;
}

// Removes the image; a paragraph that held nothing else goes with it.
void RemoveImage(QTextDocument& document, const ImageSpot& spot) {
    QTextCursor cursor(&document);
    cursor.setPosition(spot.position);
    cursor.setPosition(spot.position + spot.length, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    const QTextBlock block = cursor.block();
    // A length of 1 is just the paragraph separator, so the block is empty. The document's first
    // block has no separator before it to delete and stays as an empty paragraph.
    if (block.length() == 1 && block.previous().isValid()) {
        cursor.setPosition(block.position());
        cursor.deletePreviousChar();
    }
}

// Keeps the image in the document's resources, so that its file is read once, and
// limits its width to the text width.
void PlaceImage(QTextDocument& document, const ImageSpot& spot, const QImage& image,
                qreal maxImageWidth) {
    // The key is the name as written in the Markdown, not the resolved path, because the layout
    // asks for the image by that name.
    document.addResource(QTextDocument::ImageResource, QUrl(spot.format.name()), image);
    if (image.width() <= maxImageWidth || spot.format.hasProperty(QTextFormat::ImageWidth))
        return;
    QTextImageFormat format = spot.format;
    format.setWidth(maxImageWidth);
    // Keeps the proportions: with a limit of 600, an image of 1200 by 800 becomes 600 by 400.
    format.setHeight(maxImageWidth * image.height() / image.width());
    QTextCursor cursor(&document);
    cursor.setPosition(spot.position);
    cursor.setPosition(spot.position + spot.length, QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
}

} // namespace

HelpDocumentResult LoadHelpDocument(const QString& markdownPath, qreal maxImageWidth) {
    QFile file(markdownPath);
    if (!file.open(QIODevice::ReadOnly))
        return {nullptr, markdownPath + ": " + file.errorString()};
    const QString markdown = QString::fromUtf8(file.readAll());

    auto document = std::make_unique<QTextDocument>();
    // The closing slash marks the path as a folder. Without it, resolving "a.png" against
    // "/docs/help" would give "/docs/a.png".
    const QUrl base = QUrl::fromLocalFile(QFileInfo(markdownPath).absolutePath() + '/');
    document->setBaseUrl(base);
    // Plain Markdown: text in angle brackets, like "<not set>", stays text.
    document->setMarkdown(markdown,
                          QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                          QTextDocument::MarkdownNoHTML));

    // Last image first, so that removing one does not move the others.
    const std::vector<ImageSpot> spots = FindImages(*document);
    for (auto it = spots.rbegin(); it != spots.rend(); ++it) {
        const QUrl url = base.resolved(QUrl(it->format.name()));
        // A web address gives a null image without being fetched, so such images are removed like
        // missing ones.
        const QImage image = url.isLocalFile() ? QImage(url.toLocalFile()) : QImage();
        if (image.isNull())
            RemoveImage(*document, *it);
        else
            PlaceImage(*document, *it, image, maxImageWidth);
    }
    return {std::move(document), {}};
}

} // namespace tarvo
