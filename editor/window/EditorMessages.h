#pragma once

#include "desktop/MessageBoxes.h"

#include <QString>

#include <string>

namespace tarvo::editor {

// The editor's kinds of message box, with their captions and buttons.

// An error box with an OK button.
inline void ShowError(MessageBoxes& boxes, const QString& text) {
    const std::string shown = text.toStdString();
    boxes.show({shown, "Error", MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
}

// A warning box with an OK button: something went through, but not quite as
// the user would expect.
inline void ShowWarning(MessageBoxes& boxes, const QString& text) {
    const std::string shown = text.toStdString();
    boxes.show({shown, "Warning", MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok});
}

// A confirmation box with Yes (the default), No and Cancel.
inline MessageAnswer Confirm(MessageBoxes& boxes, const QString& text) {
    const std::string shown = text.toStdString();
    return boxes.show(
        {shown, "Confirm", MessageIcon::Question, MessageButtons::YesNoCancel, MessageAnswer::Yes});
}

// A question box with Yes and No (the default): a change that loses
// something goes ahead only after Yes.
inline MessageAnswer AskYesNo(MessageBoxes& boxes, const QString& text) {
    const std::string shown = text.toStdString();
    return boxes.show(
        {shown, "Confirm", MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No});
}

} // namespace tarvo::editor
