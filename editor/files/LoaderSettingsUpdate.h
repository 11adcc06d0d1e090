#pragma once

#include "common/Result.h"

#include <cstdint>
#include <string>

namespace tarvo {

// Passes the download delay on to the loader: when the loader settings file at
// `loaderSettingsFile` exists and its section "Com Port Configuration" holds a
// "ComPort" that reads as a number other than -1, writes "DownloadDelay" =
// `downloadDelay` into that section, changing nothing else in the file.
// Otherwise the file is left alone and never created; a file that already holds
// that delay is not rewritten. Fails only when the file cannot be read or
// written.
[[nodiscard]] Result PassDownloadDelay(const std::string& loaderSettingsFile,
                                       std::int32_t downloadDelay);

} // namespace tarvo
