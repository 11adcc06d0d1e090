#pragma once

#include "loader/app/LoaderSession.h"

#include <string>

namespace tarvo {

// COM1 to COM16, one line each: the port, the device it stands for ("-" for
// none) and whether that device is present, in aligned columns:
// "COM3   /dev/ttyACM0  present".
std::string PortListText(const PortDeviceLookup& portDevice);

// The COM number a device named by its path stands for in this run: the first
// of COM1 to COM16 that stands for the same device, otherwise the first number
// that stands for none (so no other device is ever taken for it).
int StandInComPort(const std::string& device, const PortDeviceLookup& portDevice);

} // namespace tarvo
