#pragma once

#include <string>
#include <vector>

namespace tarvo {

// The COM port Pelsa watches, or why there is none.
struct PelsaPort {
    int comPort = 0;
    std::string problem; // empty when comPort is usable
};

// The editor starts Pelsa with one argument, the COM number in decimal, or with
// none; then the loader settings file's ComPort counts. Further arguments are
// ignored.
PelsaPort ChoosePelsaPort(const std::vector<std::string>& arguments, int storedComPort);

} // namespace tarvo
