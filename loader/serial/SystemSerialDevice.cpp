/*
 * Chooses the platform's serial code at compile time and passes each call straight on to it, so
 * callers need no platform checks of their own. The Windows branch needs neither the clock nor the
 * settings folder, which is why those parameters may go unused.
 */
#include "loader/serial/SystemSerialDevice.h"

#ifdef _WIN32
#include "loader/serial/SerialDeviceWin32.h"
#else
#include "loader/serial/ComPortNames.h"
#include "loader/serial/SerialDevicePosix.h"
#endif

namespace tarvo {

SerialDeviceFactory MakeSystemDeviceFactory([[maybe_unused]] Clock& clock,
                                            [[maybe_unused]] const std::string& settingsFolder) {
#ifdef _WIN32
    return MakeWin32DeviceFactory();
#else
    // The folder is passed on here and in SystemPortDevice, so opening a port and showing its
    // device start from the same links.
    return MakePosixDeviceFactory(clock, settingsFolder);
#endif
}

std::optional<std::string> SystemPortDevice(int number,
                                            [[maybe_unused]] const std::string& settingsFolder) {
#ifdef _WIN32
    return Win32ComPortDevice(number);
#else
    return ResolveComPort(number, settingsFolder);
#endif
}

#ifdef _WIN32
std::string SystemPortHelp() {
    return "COMn is the serial port Windows names so.\n";
}
#else
std::string SystemPortHelp() {
    return "COMn is the device the link ports/COMn there points to, otherwise the n-th\n"
           "serial device present.\n";
}
#endif

} // namespace tarvo
