#pragma once

#include "tools/keypad-sim/KeypadSimulator.h"

#include <string>
#include <vector>

namespace tarvo {

// Everything the command line of tarvo-keypad-sim sets.
struct SimOptions {
    KeypadConfig keypad;
    std::string linkPath;  // the COMn link to create, empty for none
    std::string saveImage; // file for the image of each completed download
    std::string logFile;   // log to this file instead of standard error
    bool verbose = false;  // log to standard error
    bool once = false;     // stop at the reboot that follows the first completed download
    int replyDelayMs = 0;  // wait before every reply and echo
    bool help = false;
};

struct SimOptionsResult {
    SimOptions options;
    std::string error; // empty when the command line was good
};

// Reads the arguments after the program name. `home` stands in for $HOME when
// --com comes without --settings-folder.
SimOptionsResult parseSimOptions(const std::vector<std::string>& args, const std::string& home);

// The --help text.
std::string simUsage();

} // namespace tarvo
