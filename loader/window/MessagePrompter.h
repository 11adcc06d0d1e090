#pragma once

#include "LoaderView.h"

namespace tarvo {

// The loader's message boxes as the window shows them: a modal box with the
// text, caption, icon, buttons and default button of the box data. Real boxes
// in the program, scripted answers in tests.
class MessagePrompter {
  public:
    virtual ~MessagePrompter() = default;
    // Shows the box until the user answers; returns the button chosen (OK for a
    // box with the OK button only).
    virtual MessageAnswer showBox(const MessageBoxData& box) = 0;
};

} // namespace tarvo
