#pragma once

#include "common/AtomicFile.h"
#include "editor/labels/LabelSheet.h"

#include <string>

namespace tarvo {

// The editor settings file KeywrightTarvo.ini: section "CONFIGURATION" with the
// one key "Number_of_Keys", the key layout the editor shows; and section
// "KEY_LABELS" with the settings of the label sheets the editor prints,
// "Paper" (A4 or Letter) and "Insert_mm" (the side of an insert in
// millimetres, a number with a decimal point).

// The layout to start in: 24 when the file or the key is missing or holds no
// number, 24 for 24, and 48 for any other number.
int ReadKeyLayout(const std::string& iniPath);

// Writes the layout (48, or 24 for anything else) into the file, creating it
// when missing and changing nothing else in it.
[[nodiscard]] Result WriteKeyLayout(const std::string& iniPath, int layout);

// The label sheet settings last chosen. A missing file, section or key, or a
// value that is no paper name or no size within the allowed range, reads as
// its default, so a file from before the labels existed reads as the defaults.
labels::LabelSettings ReadLabelSettings(const std::string& iniPath);

// Writes the label sheet settings, creating the file when missing and
// changing nothing else in it. The size is written to a tenth of a millimetre.
[[nodiscard]] Result WriteLabelSettings(const std::string& iniPath,
                                        const labels::LabelSettings& settings);

} // namespace tarvo
