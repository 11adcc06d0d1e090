#pragma once

#include "common/Clock.h"
#include "loader/serial/SerialDevice.h"

#include <optional>
#include <string>

namespace tarvo {

// The serial devices of the platform the loader runs on. On POSIX systems COM
// names resolve through the links in <settingsFolder>/ports first.
SerialDeviceFactory MakeSystemDeviceFactory(Clock& clock, const std::string& settingsFolder);

// What this platform knows of COM port `number`, for showing beside the port:
// on Windows the device the name COMn stands for, elsewhere the device
// ResolveComPort finds through <settingsFolder>/ports. Nothing when the port
// is not present.
std::optional<std::string> SystemPortDevice(int number, const std::string& settingsFolder);

// How this platform's COMn names find their devices, for the help texts; lines
// of at most 76 characters, each ending in '\n'.
std::string SystemPortHelp();

} // namespace tarvo
