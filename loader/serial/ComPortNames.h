#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvo {

// Where the serial devices of this system are looked for. Tests point these at
// folders of their own.
struct SerialDeviceDirs {
    std::string dev = "/dev";
    // Per-device attributes; a legacy UART whose "type" is 0 has no hardware.
    std::string sysTty = "/sys/class/tty";
    // Character devices by number ("4:64"), each with a link to its subsystem;
    // a port must be one of the "tty" subsystem when it is listed there.
    std::string sysDevChar = "/sys/dev/char";
};

// The number of a COM port name: "COM3" gives 3, "\\.\COM12" gives 12;
// anything else gives nothing, "COM0" and "COM-1" included.
std::optional<int> ParseComPortName(const std::string& name);

// True for every name of the COM form ("COM" or "\\.\COM" and whatever
// follows), also those ParseComPortName gives no port number for.
bool LooksLikeComPortName(const std::string& name);

// The serial devices present, in the order COM numbers are given to them:
// /dev/ttyACM*, /dev/ttyUSB*, then /dev/ttyS*, each in numeric order
// (macOS: /dev/cu.usbmodem*, then /dev/cu.usbserial*, each sorted).
std::vector<std::string> ListSerialDevices(const SerialDeviceDirs& dirs = {});

// The device that COM port `number` stands for: the target of the link
// <settingsFolder>/ports/COM<number> when that link exists, otherwise the
// number-th device of ListSerialDevices. Nothing when neither exists.
std::optional<std::string> ResolveComPort(int number, const std::string& settingsFolder,
                                          const SerialDeviceDirs& dirs = {});

} // namespace tarvo
