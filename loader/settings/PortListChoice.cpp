/*
 * Translates between the port settings record and the item indexes of the dialog's lists. The two
 * directions are not exact inverses: ComPort 0 is shown as COM1 and stored back as 1, and a port
 * beyond the list comes back as 0.
 */
#include "loader/settings/PortListChoice.h"

#include <algorithm>

namespace tarvo {

PortListChoice ChoiceForSettings(const PortSettings& settings) {
    PortListChoice choice;
    // Ports count from 1 and items from 0, so COM3 selects item 2.
    if (settings.ComPort == 0)
        choice.port = 0;
    else if (settings.ComPort >= 1 && settings.ComPort <= kPortListLength)
        choice.port = settings.ComPort - 1;

    // The distance from the start is the item index: 19200 gives 4.
    const auto rate = std::find(kBaudListRates.begin(), kBaudListRates.end(), settings.BaudRate);
    choice.baud = rate == kBaudListRates.end() ? kBaudListDefault
                                               : static_cast<int>(rate - kBaudListRates.begin());

    choice.parity =
        settings.Parity >= kParityNone && settings.Parity <= kParitySpace ? settings.Parity : -1;
    choice.dataBits = settings.DataBits == 7 ? 0 : 1;
    choice.stopBits = settings.StopBits == kTwoStopBits ? 1 : 0;
    return choice;
}

PortListChoice DefaultChoice() {
    return {0, kBaudListDefault, kParityNone, 1, 0};
}

void StoreChoice(const PortListChoice& choice, PortSettings& settings) {
    // An unselected list (-1) gives 0 here without a case of its own.
    settings.ComPort = choice.port + 1;
    if (choice.baud >= 0 && choice.baud < static_cast<int>(kBaudListRates.size()))
        settings.BaudRate = kBaudListRates[static_cast<std::size_t>(choice.baud)];
    settings.Parity =
        choice.parity >= kParityNone && choice.parity <= kParitySpace ? choice.parity : kParityNone;
    settings.DataBits = choice.dataBits == 0 ? 7 : 8;
    settings.StopBits = choice.stopBits == 1 ? kTwoStopBits : kOneStopBit;
}

} // namespace tarvo
