#pragma once

#include "common/DesktopRequests.h"

#include <string_view>

namespace tarvo {

// The message boxes of the programs and the companions. Windows and dialogs ask
// through this interface only: real boxes in the programs, scripted answers in
// tests.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;

    // Shows the box until the user answers; returns the button chosen. Closing
    // the box some other way (Escape, the title bar) gives its "no": Cancel,
    // No for a Yes/No box, OK for a box with the OK button only.
    virtual MessageAnswer show(const MessageBoxData& box) = 0;
};

// A box with the text, the caption and an OK button, without an icon: the
// notes of the port settings dialog and the companion programs.
inline void ShowNote(MessageBoxes& boxes, std::string_view text, std::string_view caption) {
    boxes.show({text, caption, MessageIcon::None, MessageButtons::Ok, MessageAnswer::Ok});
}

} // namespace tarvo
