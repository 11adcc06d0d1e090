/*
 * Shows modal message boxes centred on the primary screen's available area and turns the button
 * pressed into an answer. Each method builds its box on the stack and blocks in RunCentred until
 * the box is closed.
 */
#include "QtPrompter.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace tarvo {

namespace {

// Runs the box centred on the screen and returns the button pressed.
QMessageBox::StandardButton RunCentred(QMessageBox& box) {
    // The size must be settled before centring, because moveCenter shifts the rectangle by its
    // current width and height.
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = box.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box.move(frame.topLeft());
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void QtPrompter::Error(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, parent_);
    RunCentred(box);
}

void QtPrompter::Warning(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok,
                    parent_);
    RunCentred(box);
}

Prompter::Answer QtPrompter::Confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    switch (RunCentred(box)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Escape and closing the box also end here, as Qt treats both as the Cancel button.
    default:
        return Answer::Cancel;
    }
}

} // namespace tarvo
