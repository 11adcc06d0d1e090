#pragma once

#include <string>
#include <vector>

namespace tarvo {

// The program's arguments after its own name, as UTF-8 text. On Windows they
// are read from the system's UTF-16 command line, so that a file name outside
// the ANSI code page arrives whole; elsewhere they are argv as it is.
std::vector<std::string> ProgramArguments(int argc, char** argv);

} // namespace tarvo
