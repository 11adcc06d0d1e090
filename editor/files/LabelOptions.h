#pragma once

#include "editor/labels/LabelSheet.h"

#include <string>
#include <vector>

namespace tarvo {

// The words of a --labels command: DEF.ckd OUT.pdf [--paper a4|letter]
// [--size MM], the options before, between or after the two files.
struct LabelCommand {
    std::string definition;
    std::string output;
    labels::LabelSettings settings;
    // Empty when the words make a command; otherwise what is wrong, for a
    // usage message.
    std::string error;
};

// Reads the words behind "--labels". The paper is "a4" or "letter" in any
// case; the size a number of millimetres (digits, with at most three decimal
// places behind a point) from labels::kMinInsertMm to labels::kMaxInsertMm.
LabelCommand ParseLabelCommand(const std::vector<std::string>& words);

} // namespace tarvo
