/*
 * Checks the translation between a port settings record and the selected positions in the dialog's
 * five lists, in both directions. ChoiceForSettings is compared as a whole choice, StoreChoice
 * field by field on a record that already holds other values.
 */
#include "loader/settings/PortListChoice.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarvo {

// Stands outside the unnamed namespace, in that of PortListChoice, so that GoogleTest finds it
// when it prints a mismatch.
std::ostream& operator<<(std::ostream& out, const PortListChoice& c) {
    return out << "{port " << c.port << ", baud " << c.baud << ", parity " << c.parity << ", data "
               << c.dataBits << ", stop " << c.stopBits << "}";
}

namespace {

struct ShowCase {
    const char* what;
    PortSettings settings;
    // Positions count from 0 in the order port, speed, parity, data bits, stop bits, which is not
    // the record's order. Port 16 is position 15, and -1 selects nothing.
    PortListChoice shown;
};

TEST(PortListChoiceTest, SelectionsForTheRecord) {
    const ShowCase cases[] = {
        {"port not set shows COM1", {0, 9600, 8, kOneStopBit, kParityNone, 0}, {0, 3, 0, 1, 0}},
        {"first port", {1, 1200, 7, kTwoStopBits, kParityOdd, 0}, {0, 0, 1, 0, 1}},
        {"last port of the list", {16, 115200, 8, kOneStopBit, kParitySpace, 0}, {15, 7, 4, 1, 0}},
        {"port beyond the list", {17, 57600, 8, kOneStopBit, kParityMark, 0}, {-1, 6, 3, 1, 0}},
        {"highest port the file keeps",
         {255, 9600, 8, kOneStopBit, kParityNone, 0},
         {-1, 3, 0, 1, 0}},
        {"negative port", {-4, 9600, 8, kOneStopBit, kParityNone, 0}, {-1, 3, 0, 1, 0}},
        {"unknown speed shows 9600", {3, 14400, 8, kOneStopBit, kParityEven, 0}, {2, 3, 2, 1, 0}},
    };
    for (const ShowCase& c : cases)
        EXPECT_EQ(ChoiceForSettings(c.settings), c.shown) << c.what;
}

struct StoreCase {
    const char* what;
    PortListChoice choice;
    PortSettings stored; // from a record that held {9, 19200, 7, two, Even, 50}
};

TEST(PortListChoiceTest, StoringTheSelections) {
    const StoreCase cases[] = {
        {"every list selected", {3, 0, 1, 0, 1}, {4, 1200, 7, kTwoStopBits, kParityOdd, 50}},
        {"the defaults", DefaultChoice(), {1, 9600, 8, kOneStopBit, kParityNone, 50}},
        {"last items", {15, 7, 4, 1, 1}, {16, 115200, 8, kTwoStopBits, kParitySpace, 50}},
        {"nothing selected", {}, {0, 19200, 8, kOneStopBit, kParityNone, 50}},
    };
    for (const StoreCase& c : cases) {
        // With nothing selected, the speed keeps its 19200, while the port becomes 0 and the line
        // goes to 8 data bits, one stop bit and no parity. The delay has no list and stays 50.
        PortSettings settings{9, 19200, 7, kTwoStopBits, kParityEven, 50};
        StoreChoice(c.choice, settings);
        EXPECT_EQ(settings.ComPort, c.stored.ComPort) << c.what;
        EXPECT_EQ(settings.BaudRate, c.stored.BaudRate) << c.what;
        EXPECT_EQ(settings.DataBits, c.stored.DataBits) << c.what;
        EXPECT_EQ(settings.StopBits, c.stored.StopBits) << c.what;
        EXPECT_EQ(settings.Parity, c.stored.Parity) << c.what;
        EXPECT_EQ(settings.DownloadDelay, c.stored.DownloadDelay) << c.what;
    }
}

} // namespace
} // namespace tarvo
