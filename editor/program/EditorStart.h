#pragma once

#include <string>
#include <vector>

namespace tarvo {

// What a start of KeywrightTarvo does, read from its arguments (without the
// program's own name) before any window toolkit starts.
enum class EditorStart {
    CommandLine, // --export, --list, --convert, --labels: no display needed
    Help,        // --help
    Version,     // --version
    UsageError,  // an option the window does not know
    Window,      // the window, with a definition or a picture to take
};

EditorStart ClassifyEditorStart(const std::vector<std::string>& arguments);

// Every start but the window's writes to the console it was started from (a
// Windows window program has none of its own).
inline bool WritesToConsole(EditorStart start) {
    return start != EditorStart::Window;
}

} // namespace tarvo
