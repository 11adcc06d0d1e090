/*
 * Passes the path to the desktop as a file URL, so it is never parsed as a web address.
 */
#include "desktop/QtDocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace tarvo {

bool QtDocumentOpener::openDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace tarvo
