#pragma once

#include "desktop/MessageBoxes.h"

#include <string_view>

namespace tarvo::editor {

// The editor's kinds of message box, with their captions and buttons.

// An error box with an OK button.
inline void ShowError(MessageBoxes& boxes, std::string_view text) {
    boxes.show({text, "Error", MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
}

// A warning box with an OK button: something went through, but not quite as
// the user would expect.
inline void ShowWarning(MessageBoxes& boxes, std::string_view text) {
    boxes.show({text, "Warning", MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok});
}

// A confirmation box with Yes (the default), No and Cancel.
inline MessageAnswer Confirm(MessageBoxes& boxes, std::string_view text) {
    return boxes.show(
        {text, "Confirm", MessageIcon::Question, MessageButtons::YesNoCancel, MessageAnswer::Yes});
}

// A question box with Yes and No (the default): a change that loses
// something goes ahead only after Yes.
inline MessageAnswer AskYesNo(MessageBoxes& boxes, std::string_view text) {
    return boxes.show(
        {text, "Confirm", MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No});
}

} // namespace tarvo::editor
