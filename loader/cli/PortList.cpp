/*
 * Turns the lookup from COM numbers to devices into a printed table, and picks the COM number for
 * a device given by its path. Both go through DeviceOf, so an empty lookup reads as one that knows
 * no device.
 */
#include "loader/cli/PortList.h"

#include "loader/settings/PortListChoice.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace tarvo {

namespace {

constexpr int kHighestComPort = 255;

std::optional<std::string> DeviceOf(const PortDeviceLookup& portDevice, int comPort) {
    return portDevice ? portDevice(comPort) : std::nullopt;
}

// Whether the device a COM number stands for is there: a device name the
// system gives (Windows: "\Device\Serial0", "\\.\COM3") is, a path must exist.
bool IsPresent(const std::string& device) {
#ifdef _WIN32
    if (device.rfind('\\', 0) == 0)
        return true;
#endif
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    return std::filesystem::exists(device, error);
}

// A link and its target count as the same device; a path that cannot be compared counts as
// different.
bool SameDevice(const std::string& a, const std::string& b) {
    if (a == b)
        return true;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

} // namespace

std::string PortListText(const PortDeviceLookup& portDevice) {
    std::vector<std::string> devices;
    // Starts at the width of "-"; all devices are gathered first because every row needs the
    // widest.
    std::size_t width = 1;
    for (int n = 1; n <= kPortListLength; ++n) {
        devices.push_back(DeviceOf(portDevice, n).value_or("-"));
        width = std::max(width, devices.back().size());
    }
    std::string text;
    for (int n = 1; n <= kPortListLength; ++n) {
        const std::string& device = devices[static_cast<std::size_t>(n - 1)];
        std::string port = "COM" + std::to_string(n);
        port.resize(7, ' ');
        std::string column = device;
        column.resize(width + 2, ' ');
        // "-" is ruled out first, so it is never looked up as a file name.
        text += port + column + (device != "-" && IsPresent(device) ? "present" : "absent") + '\n';
    }
    return text;
}

int StandInComPort(const std::string& device, const PortDeviceLookup& portDevice) {
    // This pass ends before free numbers are tried: a device known as COM7 gets 7 even when COM2
    // is free.
    for (int n = 1; n <= kPortListLength; ++n)
        if (const auto known = DeviceOf(portDevice, n); known && SameDevice(*known, device))
            return n;
    for (int n = 1; n <= kHighestComPort; ++n)
        if (!DeviceOf(portDevice, n))
            return n;
    return kHighestComPort;
}

} // namespace tarvo
