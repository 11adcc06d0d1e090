/*
 * Works filter by filter in the given order; one appended pattern is enough to hide the details of
 * the whole list.
 */
#include "desktop/NameFilters.h"

namespace tarvo {

NameFilters ToNameFilters(const std::vector<FileFilter>& filters) {
    NameFilters result;
    for (const FileFilter& filter : filters) {
        const std::string shown = "(" + filter.pattern + ")";
        // With pattern "*.txt", "Text (*.txt)" is kept and "Text" becomes "Text (*.txt)".
        if (filter.description.ends_with(shown)) {
            result.filters.push_back(filter.description);
        } else {
            result.filters.push_back(filter.description + " " + shown);
            result.hideDetails = true;
        }
    }
    return result;
}

} // namespace tarvo
