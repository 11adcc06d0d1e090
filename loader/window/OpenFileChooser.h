#pragma once

#include "LoaderView.h"

#include <optional>
#include <string>

namespace tarvo {

// The open dialog of the Open command: the system's file dialog in the program,
// scripted answers in tests.
class OpenFileChooser {
  public:
    virtual ~OpenFileChooser() = default;
    // The chosen file as a UTF-8 path; nothing when the user cancels.
    virtual std::optional<std::string> chooseFileToOpen(const OpenFileRequest& request) = 0;
};

} // namespace tarvo
