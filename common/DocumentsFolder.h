#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tarvo {

// Looks up an environment variable; nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
// Reads a whole text file; nothing when it cannot be read.
using TextFileReader = std::function<std::optional<std::string>(const std::string& path)>;

// The user's Documents folder by the XDG user directories rule that the window
// toolkit follows, so the command line and the windows agree:
// - the file "user-dirs.dirs" in $XDG_CONFIG_HOME (when set and not empty),
//   otherwise in $HOME/.config;
// - its last line of the form XDG_DOCUMENTS_DIR=value, starting at the line's
//   first character; a value in double quotes loses them, a leading "$HOME" is
//   replaced by the home folder, and a trailing '/' is dropped;
// - without such a line (or without the file) "$HOME/Documents".
// The result is cleaned of "//", "." and ".." steps.
std::string DocumentsFolderFrom(const EnvironmentLookup& environment, const TextFileReader& reader);

// The same for the process's own environment and files.
std::string DefaultDocumentsFolder();

} // namespace tarvo
