#include "PortOpenError.h"

#include <cerrno>
#include <system_error>

namespace tarvo {

std::string PortOpenErrorLine(int comPort, const std::string& reason,
                              const std::optional<std::string>& device) {
    std::string line = "\r\n        " + device.value_or("COM" + std::to_string(comPort)) + ": " +
                       (reason.empty() ? std::string("cannot be opened") : reason);
    if (reason == std::generic_category().message(EACCES))
        line += ": add your user to the dialout group and log in again";
    return line + ".";
}

} // namespace tarvo
