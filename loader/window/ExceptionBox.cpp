/*
 * Passes the exception's text to the given MessageBoxes and ignores the answer, OK being the only
 * button.
 */
#include "loader/window/ExceptionBox.h"

#include "desktop/MessageBoxes.h"

namespace tarvo::loader {

void ShowExceptionBox(MessageBoxes& boxes, const std::exception& error) {
    boxes.show(
        {error.what(), "TarvoLoad", MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
}

} // namespace tarvo::loader
