#include "DialogFilter.h"

namespace tarvo {

namespace {

std::vector<std::string_view> SplitAtBars(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        parts.push_back(text.substr(start, bar - start));
        if (bar == std::string_view::npos)
            return parts;
        start = bar + 1;
    }
}

} // namespace

NameFilters ToNameFilters(std::string_view filter) {
    NameFilters result;
    if (filter.empty())
        return result;
    const std::vector<std::string_view> parts = SplitAtBars(filter);
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        const std::string description(parts[i]);
        const std::string pattern =
            i + 1 < parts.size() && !parts[i + 1].empty() ? std::string(parts[i + 1]) : "*";
        const std::string shown = "(" + pattern + ")";
        if (description.ends_with(shown)) {
            result.filters.push_back(description);
        } else {
            result.filters.push_back(description + " " + shown);
            result.hideDetails = true;
        }
    }
    return result;
}

} // namespace tarvo
