/*
 * Shows box data as a modal Qt message box and turns the button pressed back into a MessageAnswer.
 * SetUpMessageBox translates the texts, icon and buttons through the helpers above it; showBox
 * then runs the box and hands the result to AnswerOf. The button set is used twice: to fill the
 * box, and to choose an answer when no known button comes back.
 */
#include "QtMessagePrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace tarvo {

namespace {

// The box texts break their lines with "\r\n", as on Windows.
QString BoxText(std::string_view text) {
    // The length is passed because a string_view need not end in a null character.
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

struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    // What Escape and the title bar's close button answer.
    QMessageBox::StandardButton escape;
};

// Escape gives the declining answer where there is one; a box with OK alone can only answer OK.
ButtonSet ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OkCancel:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
    case MessageButtons::YesNo:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    case MessageButtons::Ok:
        break;
    }
    return {QMessageBox::Ok, QMessageBox::Ok};
}

// Takes the int from exec(), which holds the value of the standard button pressed. The button set
// matters only for other values, so that the answer is still one the box offered.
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
    default:
        // Closed some other way: the box's "no".
        return buttons == MessageButtons::YesNo ? MessageAnswer::No
               : buttons == MessageButtons::Ok  ? MessageAnswer::Ok
                                                : MessageAnswer::Cancel;
    }
}

} // namespace

void SetUpMessageBox(QMessageBox& messageBox, const MessageBoxData& box) {
    messageBox.setWindowTitle(BoxText(box.caption));
    messageBox.setText(BoxText(box.text));
    messageBox.setIcon(IconOf(box.icon));
    const ButtonSet set = ButtonsOf(box.buttons);
    // The buttons go in before the default and escape buttons are named, as Qt picks those two
    // from the buttons the box already holds.
    messageBox.setStandardButtons(set.buttons);
    messageBox.setDefaultButton(ButtonOf(box.defaultButton));
    messageBox.setEscapeButton(set.escape);
}

MessageAnswer QtMessagePrompter::showBox(const MessageBoxData& box) {
    // With no active window the parent is null and the box stands on its own.
    QMessageBox messageBox(QApplication::activeWindow());
    SetUpMessageBox(messageBox, box);
    return AnswerOf(messageBox.exec(), box.buttons);
}

} // namespace tarvo
