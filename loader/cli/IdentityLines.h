#pragma once

#include "loader/app/LoaderView.h"
#include "loader/records/KeypadIdentification.h"
#include "loader/serial/PortSettings.h"

#include <array>
#include <optional>
#include <string>

namespace tarvo {

// The texts of the keypad boxes, by KeypadBox.
using KeypadBoxTexts = std::array<std::string, 7>;

// What an identification found, as the window's boxes show it.
struct IdentityFacts {
    const KeypadBoxTexts& boxes;
    const KeypadIdentification& identification;
    const PortSettings& settings;
    // The device the port stands for; nothing when it stands for none.
    std::optional<std::string> portDevice;
};

// One labelled line each ("Port:        COM3 = /dev/ttyACM0, 9600 baud"),
// with the values as the keypad reported them (trailing blanks left out);
// lines with nothing to show are left out. Empty when no keypad answered this
// identification.
// Every line ends in "\n"; the text is not yet made safe for a terminal.
std::string IdentityLines(const IdentityFacts& facts);

} // namespace tarvo
