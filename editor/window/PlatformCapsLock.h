#pragma once

#include "editor/window/logic/CapsLockProbe.h"

#include <memory>
#include <string>

namespace tarvo {

// The Caps Lock probe for the window system the application runs on (Qt's
// platform name): X11 ("xcb") asks the X keyboard extension through the X
// library loaded at run time, Windows asks GetKeyState. Every other platform
// (offscreen, Wayland, whatever cannot tell) gets a probe that never knows.
std::unique_ptr<CapsLockProbe> MakePlatformCapsLockProbe(const std::string& platformName);

} // namespace tarvo
