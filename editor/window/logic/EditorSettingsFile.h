#pragma once

#include "common/AtomicFile.h"

#include <string>

namespace tarvo {

// The editor settings file KeywrightTarvo.ini: section "CONFIGURATION" with the
// one key "Number_of_Keys", the key layout the editor shows.

// The layout to start in: 24 when the file or the key is missing or holds no
// number, 24 for 24, and 48 for any other number.
int ReadKeyLayout(const std::string& iniPath);

// Writes the layout (48, or 24 for anything else) into the file, creating it
// when missing and changing nothing else in it.
[[nodiscard]] Result WriteKeyLayout(const std::string& iniPath, int layout);

} // namespace tarvo
