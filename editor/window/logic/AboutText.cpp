/*
 * Shortens a file version for display; one under five characters stays whole.
 */
#include "editor/window/logic/AboutText.h"

namespace tarvo {

std::string VersionLine(std::string_view fileVersion) {
    if (fileVersion.empty())
        return "Version NA";
    return "Version " + std::string(fileVersion.substr(0, 5));
}

} // namespace tarvo
