#pragma once

#include "common/Utf8Path.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvo {

// The extension of a path: from the last '.' of its file name, dot included;
// empty when the file name has none.
std::string_view FileExtension(std::string_view path);

// Whether the path's extension is `extension` ("hex"), ignoring case.
bool HasExtension(std::string_view path, std::string_view extension);

// The log line that follows a failed file read with its reason:
// "\r\n        <path>: <reason>." (indented as the reasons of other failures).
std::string FileProblemLine(std::string_view path, std::string_view reason);

} // namespace tarvo
