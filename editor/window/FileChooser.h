#pragma once

#include <QString>

#include <optional>

namespace tarvo {

// What an open or save dialog shows.
struct FileDialogRequest {
    // Empty for the platform's own title.
    QString title;
    // "Description|pattern|Description|pattern..."; see DialogFilter.h.
    QString filter;
    // The filter entry shown first, counted from 1.
    int filterIndex = 1;
    // Added, without its dot, to a name typed without an extension.
    QString defaultExtension;
    QString folder;
    // The name proposed (save dialogs); a name with a folder overrides `folder`.
    QString fileName;
};

// The editor's open and save dialogs. The window asks through this interface
// only, so tests can answer from a script.
class FileChooser {
  public:
    virtual ~FileChooser() = default;

    // The chosen file; nothing when the dialog was cancelled.
    virtual std::optional<QString> ChooseFileToOpen(const FileDialogRequest& request) = 0;
    // The same for saving; the dialog asks before a file is overwritten.
    virtual std::optional<QString> ChooseFileToSave(const FileDialogRequest& request) = 0;
};

} // namespace tarvo
