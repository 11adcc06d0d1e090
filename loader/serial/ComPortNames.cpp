/*
 * Maps a COM port number to the path of a serial device. A port name is reduced to its number,
 * which is looked up first as a link in the settings folder and then as a position in the sorted
 * device list. Nothing is kept between calls: the folders are read again, so a number without a
 * link can come to mean another device after one is plugged in or removed.
 */
#include "loader/serial/ComPortNames.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace tarvo {

namespace fs = std::filesystem;

namespace {

// The order of the table entries decides the numbering: a family placed earlier takes the lower
// COM numbers.
struct DeviceFamily {
    std::string_view prefix;
    bool numbered; // the rest of the name is a decimal number, sorted by value
};

#ifdef __APPLE__
constexpr DeviceFamily kFamilies[] = {{"cu.usbmodem", false}, {"cu.usbserial", false}};
#else
constexpr DeviceFamily kFamilies[] = {{"ttyACM", true}, {"ttyUSB", true}, {"ttyS", true}};
#endif

// The whole text must be digits: "12a", an empty text and a value too large for int give nothing.
// Leading zeros pass, so "007" gives 7.
std::optional<int> ParseNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end || value < 0)
        return std::nullopt;
    return value;
}

// A legacy UART node exists whether or not a chip sits behind it; the kernel
// reports type 0 for those without one.
bool HasHardware(const SerialDeviceDirs& dirs, const std::string& name) {
    if (!name.starts_with("ttyS"))
        return true;
    std::ifstream type(fs::path(dirs.sysTty) / name / "type");
    int value = -1;
    // An attribute that is missing or unreadable counts as hardware present; only a type read as 0
    // hides the device.
    if (!(type >> value))
        return true;
    return value != 0;
}

} // namespace

bool LooksLikeComPortName(const std::string& name) {
    std::string_view rest = name;
    if (rest.starts_with("\\\\.\\"))
        rest.remove_prefix(4);
    return rest.starts_with("COM");
}

std::optional<int> ParseComPortName(const std::string& name) {
    if (!LooksLikeComPortName(name))
        return std::nullopt;
    std::string_view rest = name;
    if (rest.starts_with("\\\\.\\"))
        rest.remove_prefix(4);
    rest.remove_prefix(3);
    auto number = ParseNumber(rest);
    if (!number || *number < 1)
        return std::nullopt;
    return number;
}

std::vector<std::string> ListSerialDevices(const SerialDeviceDirs& dirs) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code passed, a folder that cannot be opened yields an empty list instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(dirs.dev, ec))
        names.push_back(entry.path().filename().string());

    std::vector<std::string> devices;
    for (const DeviceFamily& family : kFamilies) {
        std::vector<std::pair<int, std::string>> found;
        for (const std::string& name : names) {
            if (!name.starts_with(family.prefix))
                continue;
            int order = 0;
            if (family.numbered) {
                auto number = ParseNumber(std::string_view(name).substr(family.prefix.size()));
                // Drops names that merely share the prefix, such as ttySAC0 under "ttyS".
                if (!number)
                    continue;
                order = *number;
            }
            if (HasHardware(dirs, name))
                found.emplace_back(order, name);
        }
        // Pairs sort by number first, so ttyUSB2 comes before ttyUSB10; families without numbers
        // all have order 0 and sort by name.
        std::sort(found.begin(), found.end());
        for (const auto& [order, name] : found)
            devices.push_back((fs::path(dirs.dev) / name).string());
    }
    return devices;
}

std::optional<std::string> ResolveComPort(int number, const std::string& settingsFolder,
                                          const SerialDeviceDirs& dirs) {
    if (number < 1)
        return std::nullopt;
    std::error_code ec;
    if (!settingsFolder.empty()) {
        const fs::path link = fs::path(settingsFolder) / "ports" / ("COM" + std::to_string(number));
        // The link itself is examined, not its target, so a link to an unplugged device still
        // claims its number instead of passing it to a device from the list.
        if (fs::is_symlink(fs::symlink_status(link, ec))) {
            fs::path target = fs::read_symlink(link, ec);
            if (!ec) {
                // A relative target counts from the folder that holds the link, not from the
                // working folder.
                if (target.is_relative())
                    target = link.parent_path() / target;
                return target.string();
            }
        }
    }
    const std::vector<std::string> devices = ListSerialDevices(dirs);
    if (static_cast<std::size_t>(number) > devices.size())
        return std::nullopt;
    // COM numbers start at 1: with ttyACM0 and ttyUSB0 present, 2 gives ttyUSB0.
    return devices[static_cast<std::size_t>(number) - 1];
}

} // namespace tarvo
