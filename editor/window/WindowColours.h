#pragma once

#include <QColor>

namespace tarvo::editor {

// The keypad picture's background while Level 1 is shown.
inline QColor SkyBlue() {
    return QColor(166, 202, 240);
}
// The keypad picture's background while Level 2 is shown.
inline QColor LevelTwoGray() {
    return QColor(128, 128, 128);
}
// The face of the on-screen keys whose characters typing reaches.
inline QColor CharacterKeyGreen() {
    return QColor(120, 200, 120);
}
// The port panel's text while a port is set, and while none is.
inline QColor PortSetGreen() {
    return QColor(0, 128, 0);
}
inline QColor PortNotSetRed() {
    return QColor(255, 0, 0);
}

} // namespace tarvo::editor
