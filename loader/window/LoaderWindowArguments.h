#pragma once

#include <string>
#include <vector>

namespace tarvo::loader {

// What TarvoLoad's command line asks of its window:
//   TarvoLoad [--screenshot PATH] [--screenshot-ports PATH] [FILE]
struct LoaderWindowArguments {
    // The arguments that are not options, in order; the window takes a file
    // only when there is exactly one.
    std::vector<std::string> files;
    // Where to save a picture of the main window, or of the port settings
    // dialog, once the start-up identification has run; empty for none.
    std::string screenshotPath;
    std::string portsScreenshotPath;
    // Not empty when the arguments are not understood.
    std::string error;
};

// Reads the arguments after the program's name, once the window toolkit has
// taken its own options out. "--" ends the options.
LoaderWindowArguments ParseLoaderWindowArguments(const std::vector<std::string>& arguments);

} // namespace tarvo::loader
