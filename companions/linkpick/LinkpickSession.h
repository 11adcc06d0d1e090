#pragma once

#include "loader/records/KeypadIdentification.h"
#include "loader/records/UserDataBuffer.h"
#include "loader/serial/KeypadProtocol.h"
#include "loader/serial/PortSettings.h"
#include "loader/serial/SerialPort.h"
#include "loader/settings/dialog/TfrmPortParams.h"

#include <string>

namespace tarvo {

class Clock;
class MessageBoxes;

// Exit status of Linkpick: the editor waits for it and then reads the port
// from the loader settings file.
inline constexpr int kLinkpickChosen = 0;
inline constexpr int kLinkpickCancelled = 1;

// One run of Linkpick: the port dialog on the loader settings file, then, on
// OK, the keypad on the chosen port is asked who it is, and the port and its
// connection-type letter are stored for the editor's port panel.
class LinkpickSession {
  public:
    LinkpickSession(std::string settingsFile, Clock& clock, SerialDeviceFactory devices,
                    MessageBoxes& boxes);

    TfrmPortParams& Dialog() { return dialog_; }

    // Shows the dialog modally, then Finish; returns the exit status.
    int Run();
    // What follows the dialog. Accepted: identifies the keypad on the port of
    // the record and writes ComPort and ComType (and the line settings); a port
    // that cannot be opened or a keypad that does not answer is reported, but
    // the port is kept. A settings file that cannot be written is reported and
    // gives kLinkpickCancelled (nothing stored). Returns the exit status.
    int Finish(bool accepted);

    const PortSettings& Settings() const { return settings_; }
    const KeypadIdentification& Identification() const { return identification_; }

  private:
    std::string settingsFile_;
    MessageBoxes& boxes_;
    PortSettings settings_;
    KeypadIdentification identification_;
    UserDataBuffer image_; // never sent; the protocol wants one
    SerialPort port_;
    KeypadProtocol protocol_;
    TfrmPortParams dialog_;
};

} // namespace tarvo
