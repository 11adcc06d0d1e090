#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// What the programs ask of the desktop, described without a toolkit so that the
// logic behind a window can say it: a message box and a file dialog. The
// desktop library shows them. Texts and paths are UTF-8.

enum class MessageIcon { None, Warning, Question, Error };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// One modal message box, exactly as the user sees it. Lines break with "\n" or
// "\r\n".
struct MessageBoxData {
    std::string_view text;
    std::string_view caption;
    MessageIcon icon = MessageIcon::Warning;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultButton = MessageAnswer::Ok;
};

// One entry of a file dialog's filter list.
struct FileFilter {
    std::string description; // "Keypad USER Files (*.hex)"
    std::string pattern;     // "*.hex"

    bool operator==(const FileFilter&) const = default;
};

// What an open or save dialog shows.
struct FileDialogRequest {
    // Empty for the platform's own title.
    std::string title;
    std::vector<FileFilter> filters;
    // The filter entry shown first, counted from 1.
    int filterIndex = 1;
    // Where the dialog starts; empty leaves it where it would start anyway.
    std::string folder;
    // The name proposed (save dialogs); a name with a folder overrides `folder`.
    std::string fileName;
    // Added, without its dot, to a name typed without an extension.
    std::string defaultExtension;
};

} // namespace tarvo
