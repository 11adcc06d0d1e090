/*
 * Turns a bar-separated filter string into description and pattern pairs. SplitAtBars cuts the
 * text into parts, and SplitDialogFilter then reads them two at a time.
 */
#include "editor/window/logic/DialogFilter.h"

namespace tarvo {

namespace {

std::vector<std::string_view> SplitAtBars(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        // After the last bar, npos - start still exceeds what is left, so substr takes the rest.
        parts.push_back(text.substr(start, bar - start));
        if (bar == std::string_view::npos)
            return parts;
        start = bar + 1;
    }
}

} // namespace

std::vector<FileFilter> SplitDialogFilter(std::string_view filter) {
    std::vector<FileFilter> result;
    if (filter.empty())
        return result;
    const std::vector<std::string_view> parts = SplitAtBars(filter);
    // "A|*.a|B" has three parts and gives A with "*.a" and B with "*".
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        const std::string pattern =
            i + 1 < parts.size() && !parts[i + 1].empty() ? std::string(parts[i + 1]) : "*";
        result.push_back({std::string(parts[i]), pattern});
    }
    return result;
}

} // namespace tarvo
