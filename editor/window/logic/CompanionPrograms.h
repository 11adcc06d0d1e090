#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// The programs the editor starts, all kept in its own program folder.
inline constexpr std::string_view kLoaderProgram = "TarvoLoad";
inline constexpr std::string_view kKeyTestProgram = "Tapcheck";
inline constexpr std::string_view kSerialTestProgram = "Pelsa";
inline constexpr std::string_view kPortChooserProgram = "Linkpick";

// The host mode of a keypad that is a PC keyboard over USB HID.
inline constexpr std::uint8_t kPcKeyboardHostMode = 0x30;

// The program file `name` in `folder`: "<folder>/<name>", with ".exe" on
// Windows.
std::string ProgramFile(const std::string& folder, std::string_view name);

// What the Test command starts.
struct TestCommand {
    // The program's name (see ProgramFile); empty to start nothing.
    std::string_view program;
    std::vector<std::string> arguments;
    // Whether a failed start (or starting nothing) is reported.
    bool reportFailure = true;
};

// The key tester without arguments for a keypad in PC keyboard mode, whatever
// its port; otherwise the serial monitor, without arguments for port 0 and
// with the port number for a port above 0, and nothing for a port below 0.
TestCommand ChooseTestCommand(std::uint8_t opMode, int comPort);

} // namespace tarvo
