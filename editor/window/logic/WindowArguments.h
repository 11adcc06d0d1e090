#pragma once

#include <string>
#include <vector>

namespace tarvo {

// What the editor's command line asks of its window:
//   KeywrightTarvo [--screenshot PATH] [DEFINITION.ckd]
struct WindowArguments {
    // The definition to load; empty for none. Further paths are ignored.
    std::string definitionPath;
    // Where to save a picture of the window once it is shown; empty for none.
    std::string screenshotPath;
    // Not empty when the arguments are not understood.
    std::string error;
};

// Reads the arguments (without the program's own name). Arguments that start
// with a single '-' belong to the window toolkit and are passed over.
WindowArguments ParseWindowArguments(const std::vector<std::string>& arguments);

} // namespace tarvo
