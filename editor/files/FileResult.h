#pragma once

#include <string>

namespace tarvo {

// Outcome of reading or writing a definition or image file. On failure `error`
// is the text the editor shows in its error box.
struct FileResult {
    bool ok = true;
    std::string error;
};

} // namespace tarvo
