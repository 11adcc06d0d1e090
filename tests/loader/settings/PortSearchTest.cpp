#include "loader/settings/PortSearch.h"

#include "loader/serial/testing/ScriptedKeypad.h"
#include "loader/serial/testing/SerialDeviceMemory.h"
#include "tests/loader/settings/PortSettingsPrinting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo {
namespace {

// A record as the settings file might leave it before a search: other line
// settings than the search's, and a download delay.
constexpr PortSettings kBefore{9, 19200, 7, kTwoStopBits, kParityEven, 50};

// The search on an in-memory line: SetPorts lists the ports that exist, the
// scripted keypad answers on the port it is told (or on every port).
class PortSearchTest : public ::testing::Test {
  protected:
    void SetUp() override { keypad.Attach(line); }

    bool Search() { return SearchForKeypad(port, protocol, settings, identification); }
    bool Traced(const std::string& token) const {
        return line.Trace().find(token) != std::string::npos;
    }

    VirtualClock clock;
    SerialDeviceMemory line{clock};
    ScriptedKeypad keypad = ScriptedKeypad::Standard();
    PortSettings settings = kBefore;
    KeypadIdentification identification;
    UserDataBuffer image;
    SerialPort port{settings, line.TracingClock(), line.Factory()};
    KeypadProtocol protocol{port, identification, image};
};

TEST_F(PortSearchTest, StopsAtTheFirstPortWhoseKeypadAnswers) {
    line.SetPorts({"COM4", "COM7"}); // the keypad answers on both
    ASSERT_TRUE(Search());

    EXPECT_EQ(settings, (PortSettings{4, 9600, 8, kOneStopBit, kParityNone, 50}));
    EXPECT_EQ(identification.ConnType, 'u');
    EXPECT_TRUE(Traced("probe COM1"));
    EXPECT_FALSE(Traced("open COM1")) << "a port whose probe fails gets no query";
    EXPECT_TRUE(Traced("open COM4"));
    EXPECT_FALSE(Traced("COM7")) << "nothing after the port found";
    EXPECT_FALSE(line.IsOpen());
}

TEST_F(PortSearchTest, GoesOnPastAPortWhoseKeypadIsSilent) {
    line.SetPorts({"COM2", "COM6"});
    keypad.port = "COM6"; // COM2 opens, but nothing answers there
    ASSERT_TRUE(Search());

    EXPECT_EQ(settings.ComPort, 6);
    EXPECT_TRUE(Traced("open COM2"));
    EXPECT_EQ(identification.ConnType, 'u');
    EXPECT_EQ(identification.KeyLayout, 1);
}

TEST_F(PortSearchTest, QueriesWithTheSearchLineSettingsAndTheDownloadDelay) {
    line.SetPorts({"COM3"});
    keypad.replies.clear(); // the port exists, but nothing answers
    ASSERT_FALSE(Search());

    // The paced bytes of the query pause 10 ms plus the delay of 50 ms.
    EXPECT_TRUE(Traced("s60"));
    EXPECT_FALSE(Traced("s10"));
}

TEST_F(PortSearchTest, NoKeypadRestoresTheRecordWithoutAPort) {
    line.SetPorts({"COM3", R"(\\.\COM16)"}); // the name the port layer gives COM16
    keypad.replies.clear();                  // the ports exist, but nothing answers
    ASSERT_FALSE(Search());

    EXPECT_EQ(settings, (PortSettings{0, 19200, 7, kTwoStopBits, kParityEven, 50}));
    EXPECT_EQ(identification.ConnType, 0);
    EXPECT_TRUE(Traced(R"(open \\.\COM16)"));
    EXPECT_FALSE(Traced("COM17"));
    EXPECT_FALSE(line.IsOpen());
}

TEST_F(PortSearchTest, NoPortsAtAllSendsNothing) {
    line.SetPorts({"COM20"});
    ASSERT_FALSE(Search());

    EXPECT_EQ(settings, (PortSettings{0, 19200, 7, kTwoStopBits, kParityEven, 50}));
    EXPECT_TRUE(line.Writes().empty());
    EXPECT_FALSE(Traced("open"));
}

} // namespace
} // namespace tarvo
