#pragma once

#include "loader/records/KeypadIdentification.h"
#include "loader/serial/KeypadProtocol.h"
#include "loader/serial/PortSettings.h"
#include "loader/serial/SerialPort.h"

namespace tarvo {

// The highest COM number the port search tries.
inline constexpr int kSearchLastPort = 16;

// Looks for a keypad on COM1 to COM16 at 9600 baud, 8 data bits, one stop bit,
// no parity: each port that probes usable is asked to identify itself, and the
// first one whose keypad answers wins. settings must be the record that port
// and protocol use.
//
// Found: true; settings hold the found port and the search's line settings
// (the caller writes them to the settings file). Not found: false; settings
// are restored to what they were, with ComPort 0 (not set).
[[nodiscard]] bool SearchForKeypad(SerialPort& port, KeypadProtocol& protocol,
                                   PortSettings& settings,
                                   const KeypadIdentification& identification);

} // namespace tarvo
