#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// The About box's version line: "Version " and the first five characters of
// the program's file version ("1.0.0.0" gives "Version 1.0.0"), or
// "Version NA" when the program carries no version.
std::string VersionLine(std::string_view fileVersion);

} // namespace tarvo
