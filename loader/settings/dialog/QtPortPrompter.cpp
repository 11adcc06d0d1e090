/*
 * Shows a message in a Qt box and blocks the caller until it is closed.
 */
#include "QtPortPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace tarvo {

namespace {
// The length is passed along because a string_view need not end in a zero byte.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

void QtPortPrompter::showMessage(std::string_view text, std::string_view caption) {
    QMessageBox box(QMessageBox::NoIcon, FromUtf8(caption), FromUtf8(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace tarvo
