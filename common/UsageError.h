#pragma once

#include <ostream>
#include <string_view>

namespace tarvo {

// Tells a wrong command line in two lines on `err`: the program's name with
// the one thing that is wrong, then where the whole help is, for example
//   TarvoLoad: unknown option --foo
//   Try 'TarvoLoad --help' for more information.
// Control characters in `problem` (an argument as typed) are shown escaped.
void ReportUsageError(std::ostream& err, std::string_view program, std::string_view problem);

} // namespace tarvo
