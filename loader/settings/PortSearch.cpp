/*
 * Tries the COM ports in rising order through the shared settings record, and takes a nonzero
 * connection type as the sign that a keypad answered.
 */
#include "loader/settings/PortSearch.h"

namespace tarvo {

bool SearchForKeypad(SerialPort& port, KeypadProtocol& protocol, PortSettings& settings,
                     const KeypadIdentification& identification) {
    const PortSettings saved = settings;
    settings.BaudRate = 9600;
    settings.DataBits = 8;
    settings.StopBits = kOneStopBit;
    settings.Parity = kParityNone;

    for (int number = 1; number <= kSearchLastPort; ++number) {
        if (!port.ProbePort(number))
            continue;
        // Set before the query, because the protocol works from this same record.
        settings.ComPort = number;
        protocol.QueryIdentification();
        if (identification.ConnType != 0)
            return true;
    }

    settings = saved;
    settings.ComPort = 0;
    return false;
}

} // namespace tarvo
