#pragma once

#include "Utf8Path.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvo {

// The extension of a path: from the last '.' of its file name, dot included;
// empty when the file name has none.
std::string_view FileExtension(std::string_view path);

// Whether the path's extension is `extension` ("hex"), ignoring case.
bool HasExtension(std::string_view path, std::string_view extension);

} // namespace tarvo
