#pragma once

#include <QColor>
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

// One picture at 16 × 16 (and 32 × 32 for high-density screens); its outlines
// read on `face`, the colour it is shown on.
QIcon MenuButtonIcon(MenuButtonImage image, const QColor& face);

} // namespace tarvo::loader
