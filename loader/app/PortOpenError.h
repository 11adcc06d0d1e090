#pragma once

#include <optional>
#include <string>

namespace tarvo {

// The progress log line that follows "Can't open COM. ": the device the port
// number stands for (or "COMn" when it stands for none) and the system's
// reason, with what to do when access was denied ("/tmp/x is not a serial
// port." for a device that is no terminal, "/dev/tty is the terminal this
// program runs in, not a serial port." for the program's own). Starts with "\r\n".
std::string PortOpenErrorLine(int comPort, const std::string& reason,
                              const std::optional<std::string>& device);

} // namespace tarvo
