#pragma once

#include <exception>

class QWidget;

namespace tarvo::loader {

// The application's error box for an exception no command handled: the
// exception's message under the program's name, with an OK button.
void ShowExceptionBox(QWidget* parent, const std::exception& error);

} // namespace tarvo::loader
