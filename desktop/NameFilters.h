#pragma once

#include "common/DesktopRequests.h"

#include <string>
#include <vector>

namespace tarvo {

// A dialog's filter list as the "Description (pattern)" entries a Qt file
// dialog takes. A description that already ends in its pattern in parentheses
// is kept as it is; otherwise the pattern is appended, and `hideDetails` asks
// the dialog to show only the descriptions.
struct NameFilters {
    std::vector<std::string> filters;
    bool hideDetails = false;
};

NameFilters ToNameFilters(const std::vector<FileFilter>& filters);

} // namespace tarvo
