/*
 * Puts UTF-8 text on the application's clipboard, or does nothing when there is no clipboard.
 */
#include "editor/window/QtTextClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tarvo {

void QtTextClipboard::SetText(const std::string& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromStdString(text));
}

} // namespace tarvo
