/*
 * Words the log line for a COM port that could not be opened, picking the phrasing by comparing
 * the reason's text with known reasons.
 */
#include "loader/app/PortOpenError.h"

#include "common/SystemErrorText.h"
#include "loader/serial/SerialDevice.h"

#include <cerrno>
#include <system_error>

namespace tarvo {

std::string PortOpenErrorLine(int comPort, const std::string& reason,
                              const std::optional<std::string>& device) {
    const std::string name = device.value_or("COM" + std::to_string(comPort));
    std::string line = "\r\n        " + name;
    if (reason.empty())
        line += ": cannot be opened";
    else if (reason == kNotASerialPort || reason == kOwnTerminal)
        line += " " + reason; // "/tmp/x is not a serial port"
    else
        line += ": " + reason;
    // Matches by text, so the advice appears only when the reason is worded exactly as
    // SystemErrorText words EACCES.
    if (reason == SystemErrorText(EACCES))
        line += ": add your user to the dialout group and log in again";
    return line + ".";
}

} // namespace tarvo
