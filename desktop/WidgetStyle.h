#pragma once

namespace tarvo {

// Every window of the system draws with Qt's Fusion style on every platform.
// The keypad pictures colour their keys through the palette, and the Windows
// native style paints buttons from the theme instead, so green keys would be
// grey there. Call after the QApplication is made.
void UseWidgetStyle();

} // namespace tarvo
