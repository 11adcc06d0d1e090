#pragma once

#include "common/DesktopRequests.h"

#include <optional>
#include <string>

namespace tarvo {

// The open and save dialogs of the programs. Windows ask through this
// interface only: the system's dialogs in the programs, scripted answers in
// tests.
class FileDialogs {
  public:
    virtual ~FileDialogs() = default;

    // The chosen file as a UTF-8 path; nothing when the dialog was cancelled.
    virtual std::optional<std::string> chooseFileToOpen(const FileDialogRequest& request) = 0;
    // The same for saving; the dialog asks before a file is overwritten.
    virtual std::optional<std::string> chooseFileToSave(const FileDialogRequest& request) = 0;
};

} // namespace tarvo
