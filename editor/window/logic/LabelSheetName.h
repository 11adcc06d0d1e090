#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// The name a definition goes by on its label sheet: its file's name without
// the folder and the extension ("my pad" for ".../my pad.ckd"), and
// "untitled" for a definition that was never saved or loaded.
std::string DefinitionName(std::string_view savePath);

// The definition's file name as the sheet's title names it, folder left out:
// "my pad.ckd", or "untitled.ckd" for a definition never saved or loaded.
std::string DefinitionFileName(std::string_view savePath);

// The file the label sheet of that definition is written to in the keycap
// folder: "<definition name> labels.pdf".
std::string LabelSheetFileName(std::string_view savePath);

} // namespace tarvo
