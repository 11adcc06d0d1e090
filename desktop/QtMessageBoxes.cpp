/*
 * Translates the box data into Qt's icons and buttons, runs the dialog modally and translates the
 * button that ended it back into an answer. The button set in the data is used twice: to choose
 * the buttons, and afterwards to interpret a result that matches none of the known ones. Both the
 * escape button and that fallback come from one rule, so they give the same answer.
 */
#include "desktop/QtMessageBoxes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QString>

namespace tarvo {

namespace {

// Texts may break their lines with "\r\n", as on Windows.
QString BoxText(std::string_view text) {
    // The length is passed because a string view need not end in a zero byte.
    QString converted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return converted;
}

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ButtonOf(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::Ok;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// What a box answers when it is closed without one of its buttons.
MessageAnswer EscapeAnswer(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    // Both sets hold a Cancel button, so closing the box counts as cancelling. A Yes/No box has
    // none and answers No.
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        break;
    }
    return MessageAnswer::Cancel;
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

void CentreOnScreen(QMessageBox& box) {
    // The box has not been shown yet, so its size is settled here from its content; centring
    // therefore has to follow SetUpMessageBox.
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = box.frameGeometry();
        // The available area leaves out space reserved for task bars and docks. Without a primary
        // screen the box is not moved.
        frame.moveCenter(screen->availableGeometry().center());
        box.move(frame.topLeft());
    }
}

} // namespace

void SetUpMessageBox(QMessageBox& messageBox, const MessageBoxData& box) {
    messageBox.setWindowTitle(BoxText(box.caption));
    messageBox.setText(BoxText(box.text));
    messageBox.setIcon(IconOf(box.icon));
    // The buttons come before the next two calls, which look up the default and escape buttons
    // among those the box already has.
    messageBox.setStandardButtons(ButtonsOf(box.buttons));
    messageBox.setDefaultButton(ButtonOf(box.defaultButton));
    messageBox.setEscapeButton(ButtonOf(EscapeAnswer(box.buttons)));
}

MessageAnswer AnswerOf(int button, MessageButtons buttons) {
    switch (button) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    // An unlisted value gives No for a Yes/No box and Ok for a box with only Ok.
    default:
        return EscapeAnswer(buttons);
    }
}

MessageAnswer QtMessageBoxes::show(const MessageBoxData& box) {
    QMessageBox messageBox(parent_ != nullptr ? parent_ : QApplication::activeWindow());
    SetUpMessageBox(messageBox, box);
    if (placement_ == BoxPlacement::ScreenCentre)
        CentreOnScreen(messageBox);
    return AnswerOf(messageBox.exec(), box.buttons);
}

} // namespace tarvo
