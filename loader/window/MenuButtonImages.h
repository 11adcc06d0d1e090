#pragma once

#include <QIcon>

namespace tarvo::loader {

// The pictures of the loader's tool bar buttons, drawn in code, by their index
// in the button image list.
enum class MenuButtonImage {
    Open = 0,
    Download = 1,
    PortSetup = 2,
    Reboot = 3,
    Erase = 4,
    Exit = 5,
};

// One picture at 16 × 16 (and 32 × 32 for high-density screens).
QIcon MenuButtonIcon(MenuButtonImage image);

} // namespace tarvo::loader
