#pragma once

#include "loader/serial/PortSettings.h"

#include <array>

namespace tarvo {

// The port dialog's lists, as item indexes.
inline constexpr int kPortListLength = 16; // "COM1" ... "COM16"
inline constexpr std::array<int, 8> kBaudListRates = {1200,  2400,  4800,  9600,
                                                      19200, 38400, 57600, 115200};
inline constexpr int kBaudListDefault = 3; // 9600

// What the five lists of the port dialog select; -1 means no item is selected.
struct PortListChoice {
    int port = -1;     // item 0 is COM1
    int baud = -1;     // an index into kBaudListRates
    int parity = -1;   // 0 None, 1 Odd, 2 Even, 3 Mark, 4 Space
    int dataBits = -1; // 0 "7", 1 "8"
    int stopBits = -1; // 0 "1", 1 "2"

    bool operator==(const PortListChoice&) const = default;
};

// The selections that show the record: ComPort 0 selects COM1, a port beyond
// the list selects nothing; an unknown speed shows as 9600.
PortListChoice ChoiceForSettings(const PortSettings& settings);

// COM1, 9600, None, 8 data bits, one stop bit.
PortListChoice DefaultChoice();

// Stores the selections in the record. Without a selection the port becomes 0
// (not set), the speed stays, parity becomes None, data bits 8 and stop bits one.
// DownloadDelay is never touched.
void StoreChoice(const PortListChoice& choice, PortSettings& settings);

} // namespace tarvo
