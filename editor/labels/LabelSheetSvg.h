#pragma once

#include "editor/labels/LabelSheet.h"

#include <string>

namespace tarvo::labels {

// The sheet as a standalone SVG document in millimetres (its width and height
// those of the page), for editing in a drawing program: the cut marks, each
// insert's outline in light grey, its key number, its texts in a sans-serif
// font and its divider. Texts are escaped for XML; characters XML cannot hold
// are left out. A sheet that was not laid out gives an empty text.
std::string LabelSheetSvg(const LabelSheet& sheet);

} // namespace tarvo::labels
