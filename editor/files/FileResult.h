#pragma once

#include <string>
#include <utility>

namespace tarvo {

// Outcome of reading or writing a definition or image file. On failure `error`
// is the text the editor shows in its error box. `warning`, when not empty, is
// something the user should know about a success.
struct FileResult {
    bool ok = true;
    std::string error;
    std::string warning;

    static FileResult Failed(std::string error) {
        FileResult result;
        result.ok = false;
        result.error = std::move(error);
        return result;
    }
    static FileResult Done(std::string warning = {}) {
        FileResult result;
        result.warning = std::move(warning);
        return result;
    }
};

} // namespace tarvo
