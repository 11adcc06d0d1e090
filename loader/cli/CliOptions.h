#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvo {

// What a command line run does.
enum class CliAction {
    Help,
    Version,
    Identify, // the identification only
    Download, // the start-up with the file, the identification, the download
    Erase,    // the identification, then Erase Mem
    Reboot,   // the identification, then Reboot
    Search,   // the port search, then the identification
};

// How the questions of the message boxes are answered.
enum class CliAnswers {
    Ask, // on the terminal; No or Cancel when standard input is none
    Yes, // Yes or OK
    No,  // No or Cancel
};

struct CliOptions {
    CliAction action = CliAction::Identify;
    CliAnswers answers = CliAnswers::Ask;
    std::string file; // for Download
};

struct CliParseResult {
    std::optional<CliOptions> options;
    std::string error; // when the command line is wrong
};

// Whether the arguments (after the program name) ask for the command line
// rather than the window: --cli, --help, -h or --version before any "--".
bool WantsCommandLine(const std::vector<std::string>& args);

// Reads the arguments after the program name; --cli must be among them unless
// --help or --version is.
CliParseResult ParseCliOptions(const std::vector<std::string>& args);

// The --help text.
std::string LoaderUsage();

} // namespace tarvo
