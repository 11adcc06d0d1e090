#pragma once

#include "common/DocumentsFolder.h"

#include <string>
#include <vector>

namespace tarvo {

// The process's own environment (EnvironmentLookup is in DocumentsFolder.h).
EnvironmentLookup ProcessEnvironment();

// Whether a window program started with `arguments` (without the program's own
// name) has a display to open its window on, decided before the window toolkit
// starts: the toolkit ends the program when it finds none. The platform the
// toolkit is asked for ("-platform NAME" among the arguments, else
// QT_QPA_PLATFORM, a list separated by ';') decides: xcb needs DISPLAY (or a
// "-display" argument), wayland needs WAYLAND_DISPLAY or WAYLAND_SOCKET, and
// any other (offscreen, minimal, a frame buffer) needs none. Without a platform
// asked for, DISPLAY or WAYLAND_DISPLAY will do. On Windows and macOS there is
// always one.
bool DisplayAvailable(const std::vector<std::string>& arguments,
                      const EnvironmentLookup& environment);

// `arguments` without the window toolkit's platform and display options and
// their values ("-platform xcb", "--display :1"), for reading the program's own
// options before the toolkit has taken out its own.
std::vector<std::string> WithoutDisplayOptions(const std::vector<std::string>& arguments);

} // namespace tarvo
