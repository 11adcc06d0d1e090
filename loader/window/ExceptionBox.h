#pragma once

#include <exception>

namespace tarvo {
class MessageBoxes;
} // namespace tarvo

namespace tarvo::loader {

// The application's error box for an exception no command handled: the
// exception's message under the program's name, with an OK button.
void ShowExceptionBox(MessageBoxes& boxes, const std::exception& error);

} // namespace tarvo::loader
