#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// A file dialog's filter list in the form "Description|pattern|Description|
// pattern...", as the editor's dialogs name their filters, turned into the
// "Description (pattern)" entries a Qt file dialog takes. A description that
// already ends in its pattern in parentheses is kept as it is; otherwise the
// pattern is appended, and `hideDetails` asks the dialog to show only the
// descriptions. A description without a pattern gets "*".
struct NameFilters {
    std::vector<std::string> filters;
    bool hideDetails = false;
};

NameFilters ToNameFilters(std::string_view filter);

} // namespace tarvo
