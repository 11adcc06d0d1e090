#pragma once

#include "common/DesktopRequests.h"

#include <string_view>
#include <vector>

namespace tarvo {

// A file dialog's filter list in the form "Description|pattern|Description|
// pattern...", as the editor's dialogs name their filters, split into its
// entries. A description without a pattern gets "*".
std::vector<FileFilter> SplitDialogFilter(std::string_view filter);

} // namespace tarvo
