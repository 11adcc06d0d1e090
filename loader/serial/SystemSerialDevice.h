#pragma once

#include "Clock.h"
#include "SerialDevice.h"

#include <string>

namespace tarvo {

// The serial devices of the platform the loader runs on. On POSIX systems COM
// names resolve through the links in <settingsFolder>/ports first.
SerialDeviceFactory MakeSystemDeviceFactory(Clock& clock, const std::string& settingsFolder);

// How this platform's COMn names find their devices, for the help texts; lines
// of at most 76 characters, each ending in '\n'.
std::string SystemPortHelp();

} // namespace tarvo
