#pragma once

namespace tarvo {

// The programs' main windows are plain widgets (not main windows or dialogs),
// which the toolkit's accessibility announces as a client area: a screen
// reader then hears of a "filler", not of the window and its title. Makes
// every top-level widget of the programs' own classes derived from QWidget a
// window to assistive tools. Call after the
// QApplication is made, before any window is shown.
void UseWindowRole();

} // namespace tarvo
