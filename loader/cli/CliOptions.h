#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvo {

// What a command line run does.
enum class CliAction {
    Help,
    Version,
    Identify,  // the identification only
    Download,  // the start-up with the file, the identification, the download
    Erase,     // the identification, then Erase Mem
    Reboot,    // the identification, then Reboot
    Search,    // the port search, then the identification
    ListPorts, // COM1 to COM16 with their devices
};

// How the questions of the message boxes are answered.
enum class CliAnswers {
    Ask, // on the terminal; No or Cancel when standard input is none
    Yes, // Yes or OK
    No,  // No or Cancel
};

// The port of --port: a COM number, or a device path for the number of the
// run to stand for.
struct CliPort {
    int comPort = 0;    // 1 or more for "COMn"
    std::string device; // a device path ("/dev/ttyUSB0") when comPort is 0
};

inline constexpr int kDefaultWaitSeconds = 60;

struct CliOptions {
    CliAction action = CliAction::Identify;
    CliAnswers answers = CliAnswers::Ask;
    std::string file; // for Download
    // Only errors and the final result.
    bool quiet = false;
    // Every line of the log, also those a terminal's progress line stands for.
    bool verbose = false;
    // For this run only, instead of the settings file's port.
    std::optional<CliPort> port;
    // How long to keep looking for a keypad that does not answer at once.
    std::optional<int> waitSeconds;
};

struct CliParseResult {
    std::optional<CliOptions> options;
    std::string error; // when the command line is wrong
};

// Whether the arguments (after the program name) ask for the command line
// rather than the window: --cli, --help, -h, --version or --list-ports before
// any "--".
bool WantsCommandLine(const std::vector<std::string>& args);

// Reads the arguments after the program name; --cli must be among them unless
// --help, --version or --list-ports is.
CliParseResult ParseCliOptions(const std::vector<std::string>& args);

// The --help text.
std::string LoaderUsage();

} // namespace tarvo
