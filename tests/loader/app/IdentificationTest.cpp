// The keypad identification: PingKeypad over serial, then the USB bootloader.

#include "tests/loader/app/SessionFixture.h"
#include "tests/support/TestSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace tarvo::test {
namespace {

// Runs the keypad identification against a scripted keypad and a recording view, then compares the
// log word for word and the text boxes one by one. SetUp stores port 3, so a test takes the serial
// path unless it rewrites the settings with port 0, which leaves just the USB search. Replies,
// open failures and a plugged bootloader have to be arranged before the ping, since the ping
// consumes them. PingKeypadCommand empties log and boxes first, while PingKeypad leaves them
// standing, and tests about kept texts depend on that difference.
const std::string kPingStart = "\r\nReading TarvoLoad.ini:"
                               "\r\n INI   : Found port setting (COM3, Baud=9600)."
                               "\r\nChecking for Keypad on COM port:";
// Ends the log when a port is set and neither serial nor USB gives a keypad. A run with port 0
// ends with the INI lines instead, and a keypad that answers with an unknown letter gets neither.
const std::string kNotFound = "\r\n RS232 : ERROR! Keypad not found."
                              "\r\n ===> Check your Keypad cable or adjust Port Setup.";

class IdentificationTest : public SessionTest {
  protected:
    // The base fixture is set up before the settings are written. Port 3 is what makes COM3 appear
    // in the expected logs and boxes below.
    void SetUp() override {
        SessionTest::SetUp();
        writeSettings(3);
    }
};

// One reply letter decides two boxes at once: the letter itself gives the connection, its case
// gives the memory state. 'R' is RS232 and Blank, 'r' is RS232 and Programmed; 'D' stands apart
// with its own memory text.
struct LetterCase {
    const char* name;
    char letter;
    const char* connection; // edComPort2
    const char* memory;     // edNV
    bool answered;          // SUCCESS. after the contact
    bool known;             // the ping command succeeds
};

class ConnectionLetter : public IdentificationTest,
                         public ::testing::WithParamInterface<LetterCase> {};

// Only the connection reply changes from row to row, so the version, firmware and bootloader boxes
// must read the same for each letter, even an unknown one.
TEST_P(ConnectionLetter, FillsTheBoxesAndTheLog) {
    const LetterCase& c = GetParam();
    // Replaces the reply to request 0x05 with a single byte. The other replies stay as the fixture
    // scripted them.
    keypad_.replies[0x05] = {{static_cast<std::uint8_t>(c.letter)}, {}};

    EXPECT_EQ(session().PingKeypadCommand(),
              c.known ? CommandOutcome::Succeeded : CommandOutcome::Failed);

    // The contact line judges the letter, not the arrival of a reply: for 'X' it says "Failed."
    // although the version line after it still says "SUCCESS.".
    const std::string result = c.answered ? "SUCCESS." : "Failed.";
    EXPECT_EQ(view_.log, kPingStart + "\r\n Serial: Contacting device. " + result +
                             "\r\n Serial: Getting version information. SUCCESS.");
    EXPECT_EQ(view_.keypadBox(KeypadBox::ComPort), "Port = COM3  (9600 baud)");
    EXPECT_EQ(view_.keypadBox(KeypadBox::ComPort2), c.connection);
    EXPECT_EQ(view_.keypadBox(KeypadBox::NV), c.memory);
    EXPECT_EQ(view_.keypadBox(KeypadBox::Bootloader), "Installed");
    // The padding belongs to the expected text. "Tarvo24 v4.10" is 13 characters, filled to 16;
    // four more spaces and the bracketed tag follow when the keypad sends one.
    EXPECT_EQ(view_.keypadBox(KeypadBox::Version1), "Tarvo24 v4.10       (20240611)");
    EXPECT_EQ(view_.keypadBox(KeypadBox::Version2), "TV-24 Keypad    ");
    EXPECT_EQ(view_.keypadBox(KeypadBox::Firmware), "41");
    // The raw letter is kept, case included, and an unknown letter is stored too. Later commands
    // choose their path by it.
    EXPECT_EQ(session().Identification().ConnType, c.letter);
}

// Upper and lower case come in pairs so that both memory texts are covered for each connection. A
// new letter needs both rows, unless it carries its own memory text as 'D' does.
INSTANTIATE_TEST_SUITE_P(
    Letters, ConnectionLetter,
    ::testing::Values(
        LetterCase{"D", 'D', "Connection type = Default USB CDC VCP", "Unknown (SW = DEF)", true,
                   true},
        LetterCase{"R", 'R', "Connection type = RS232", "Blank", true, true},
        LetterCase{"r", 'r', "Connection type = RS232", "Programmed", true, true},
        LetterCase{"U", 'U', "Connection type = Virtual COM", "Blank", true, true},
        LetterCase{"u", 'u', "Connection type = Virtual COM", "Programmed", true, true},
        LetterCase{"V", 'V', "Connection type = USB CDC Virtual COM", "Blank", true, true},
        LetterCase{"v", 'v', "Connection type = USB CDC Virtual COM", "Programmed", true, true},
        // An unknown letter still ends the search: no USB look-up, no error lines.
        LetterCase{"X", 'X', "Connection type = unknown", "Blank", false, false},
        LetterCase{"x", 'x', "Connection type = unknown", "Programmed", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct BootloaderLetterCase {
    char letter;
    const char* text;
};

class BootloaderLetter : public IdentificationTest,
                         public ::testing::WithParamInterface<BootloaderLetterCase> {};

// The outcome of the ping is ignored here, because the 0x0C reply is varied only for the text it
// puts into the Bootloader box.
TEST_P(BootloaderLetter, ShowsItsText) {
    keypad_.replies[0x0C] = {{static_cast<std::uint8_t>(GetParam().letter)}, {}};
    session().PingKeypadCommand();
    EXPECT_EQ(view_.keypadBox(KeypadBox::Bootloader), GetParam().text);
}

// The match is case-sensitive: 'Y' gives "Installed", 'y' gives "installed". 'Q' has no text of
// its own and falls back to "n/a", the same text a silent keypad leaves.
INSTANTIATE_TEST_SUITE_P(Letters, BootloaderLetter,
                         ::testing::Values(BootloaderLetterCase{'N', "No"},
                                           BootloaderLetterCase{'Y', "Installed"},
                                           BootloaderLetterCase{'y', "installed"},
                                           BootloaderLetterCase{'Q', "n/a"}));

// Works in two stages. The command fills the boxes from a reduced set of replies, then a direct
// ping with still fewer replies must leave the earlier texts in place.
TEST_F(IdentificationTest, VersionBoxesKeepTheirTextWhenTheKeypadLeavesThemOut) {
    // An RS232 keypad without bootloader or version tag, firmware byte 0x0A.
    keypad_.replies[0x05] = {{'r'}, {}};
    keypad_.replies[0x0C] = {{'N'}, {}};
    // The firmware byte is shown as two hex digits with a leading zero, so 0x0A must read "0A" and
    // not "A" or "10".
    keypad_.replies[0x08] = {{0x0A}, {}};
    // Without the 0x03 reply, Version1 stops after its 16 padded characters: no bracketed tag and
    // no extra spaces.
    keypad_.replies.erase(0x03);
    session().PingKeypadCommand();
    EXPECT_EQ(view_.keypadBox(KeypadBox::ComPort2), "Connection type = RS232");
    EXPECT_EQ(view_.keypadBox(KeypadBox::Bootloader), "No");
    EXPECT_EQ(view_.keypadBox(KeypadBox::NV), "Programmed");
    EXPECT_EQ(view_.keypadBox(KeypadBox::Version1), "Tarvo24 v4.10   ");
    EXPECT_EQ(view_.keypadBox(KeypadBox::Firmware), "0A");

    // The direct identification leaves boxes alone whose answer is missing.
    keypad_.replies.erase(0x07);
    // A zero firmware byte counts as a missing answer, so the box keeps "0A" from the first stage
    // and does not change to "00".
    keypad_.replies[0x08] = {{0x00}, {}};
    view_.log.clear();
    // This has to be PingKeypad: PingKeypadCommand would empty the boxes first, and there would be
    // no earlier text left to keep.
    session().PingKeypad();
    EXPECT_EQ(view_.keypadBox(KeypadBox::Version2), "TV-24 Keypad    ");
    EXPECT_EQ(view_.keypadBox(KeypadBox::Firmware), "0A");
}

// With no replies at all, the contact and the version request each log their own failure. The USB
// search that follows adds no line of its own, so the not-found text comes directly after them.
TEST_F(IdentificationTest, ASilentKeypadFailsTwiceThenTheUsbSearchFindsNothing) {
    keypad_.replies.clear();
    EXPECT_EQ(session().PingKeypadCommand(), CommandOutcome::Failed);
    EXPECT_EQ(view_.log, kPingStart +
                             "\r\n Serial: Contacting device. Failed."
                             "\r\n Serial: Getting version information. Failed." +
                             kNotFound);
    // An open port without answers still writes fallback texts into the boxes. A port that cannot
    // be opened leaves ComPort2 empty instead, as PortOpenFailure checks.
    EXPECT_EQ(view_.keypadBox(KeypadBox::ComPort2), "Connection type = unknown");
    EXPECT_EQ(view_.keypadBox(KeypadBox::NV), "Blank");
    EXPECT_EQ(view_.keypadBox(KeypadBox::Bootloader), "n/a");
    EXPECT_EQ(view_.keypadBox(KeypadBox::Version1), "Version = unknown");
}

struct OpenFailureCase {
    const char* name;
    const char* reason;
    // Empty when the COM number maps to no device; the log then names the port as COM3 instead of
    // a device path.
    std::optional<std::string> device;
    const char* line;
};

class PortOpenFailure : public IdentificationTest,
                        public ::testing::WithParamInterface<OpenFailureCase> {};

// The version request is missing from the expected log: once the port fails to open, the serial
// part ends there and the run goes on to the USB search and the not-found text.
TEST_P(PortOpenFailure, LogsTheReasonOnTheNextLineAndKeepsTheBoxes) {
    const OpenFailureCase& c = GetParam();
    line_.FailOpen(c.reason);
    // Stands in for the mapping from COM number to device path and checks that it is asked about
    // port 3. Capturing c by reference is fine, because the parameter outlives the test body.
    portDevice_ = [&c](int comPort) {
        EXPECT_EQ(comPort, 3);
        return c.device;
    };
    view_.keypad[KeypadBox::Version1] = "former";

    EXPECT_EQ(session().PingKeypadCommand(), CommandOutcome::Failed);
    EXPECT_EQ(view_.log,
              kPingStart + "\r\n Serial: Contacting device. Can't open COM. " + c.line + kNotFound);
    // The port box comes from the settings, so it is filled even though the port never opened.
    EXPECT_EQ(view_.keypadBox(KeypadBox::ComPort), "Port = COM3  (9600 baud)");
    EXPECT_EQ(view_.keypadBox(KeypadBox::ComPort2), "");
    EXPECT_TRUE(line_.Writes().empty());
}

// Only "Permission denied" brings advice after the reason, about the dialout group. The other two
// reasons are logged as they are, with a full stop added.
INSTANTIATE_TEST_SUITE_P(
    Reasons, PortOpenFailure,
    ::testing::Values(
        OpenFailureCase{"AccessDenied", "Permission denied", "/dev/ttyUSB0",
                        "\r\n        /dev/ttyUSB0: Permission denied: add your user to the "
                        "dialout group and log in again."},
        OpenFailureCase{"NoDevice", "No such file or directory", std::nullopt,
                        "\r\n        COM3: No such file or directory."},
        OpenFailureCase{"Busy", "Device or resource busy", "/dev/ttyACM1",
                        "\r\n        /dev/ttyACM1: Device or resource busy."}),
    [](const auto& info) { return info.param.name; });

// The delay line falls between the port line and the "Checking" line, in the middle of kPingStart,
// so the text is spelled out here. The default settings give no such line, which the other tests
// confirm by comparing whole logs.
TEST_F(IdentificationTest, DownloadDelayGetsALineOnlyWhenSet) {
    writeSettings(3, 25);
    session().PingKeypadCommand();
    EXPECT_TRUE(view_.log.starts_with(
        "\r\nReading TarvoLoad.ini:\r\n INI   : Found port setting (COM3, Baud=9600)."
        "\r\n       : DownloadDelay = 25\r\nChecking for Keypad on COM port:"))
        << view_.log;
}

// Port 0 means that no port is set. Nothing is sent over serial, the USB search still runs, and
// when it finds nothing the log points to the port settings and not to the cable.
TEST_F(IdentificationTest, NoPortAndNoBootloaderGiveTheIniLines) {
    writeSettings(0);
    EXPECT_EQ(session().PingKeypadCommand(), CommandOutcome::Failed);
    EXPECT_EQ(view_.log, "\r\nReading TarvoLoad.ini:"
                         "\r\nINI   : ERROR! No TarvoLoad.ini ComPort value."
                         "\r\n        Click on \"Port Setup\" to change port settings.");
    EXPECT_TRUE(line_.Writes().empty());
}

// Port 0 with no bootloader means that nothing refills the boxes after the clearing, so an old
// text still standing could only be one that was not cleared.
TEST_F(IdentificationTest, TheCommandEmptiesTheBoxesAndTheLogFirst) {
    writeSettings(0);
    view_.log = "old";
    for (KeypadBox box : kAllKeypadBoxes)
        view_.keypad[box] = "old";
    session().PingKeypadCommand();
    EXPECT_EQ(view_.clears, 1);
    for (KeypadBox box : kAllKeypadBoxes)
        EXPECT_EQ(view_.keypadBox(box), "") << static_cast<int>(box);
}

struct BootloaderModelCase {
    const char* model;
    // The text expected in Version2. "former" means that the box must keep what the test put there
    // beforehand.
    const char* baseModel; // edVersion2
};

class UsbBootloader : public IdentificationTest,
                      public ::testing::WithParamInterface<BootloaderModelCase> {};

// Calls PingKeypad and not the command, so that the "former" text survives up to the point where
// the model is shown or passed over.
TEST_P(UsbBootloader, IsFoundWhenNoPortIsSet) {
    writeSettings(0);
    plugBootloader(GetParam().model);
    view_.keypad[KeypadBox::Version2] = "former";

    session().PingKeypad();
    EXPECT_TRUE(session().KeypadKnown());
    // A bootloader that is found replaces the missing-port error: the INI lines for port 0 do not
    // appear.
    EXPECT_EQ(view_.log, "\r\nReading TarvoLoad.ini:"
                         "\r\n USB   : Bootloader found - TARVO BOOT 1.04");
    EXPECT_EQ(view_.keypadBox(KeypadBox::Version2), GetParam().baseModel);
    EXPECT_EQ(view_.keypadBox(KeypadBox::Bootloader), "TARVO BOOT 1.04");
    EXPECT_EQ(view_.keypadBox(KeypadBox::Version1), "Tarvo FW v3.21  ");
    // 'B' marks a bootloader on USB. Commands in the session use this letter to tell it from a
    // serial keypad.
    EXPECT_EQ(session().Identification().ConnType, 'B');
    EXPECT_EQ(session().Identification().BootloaderState, 'Y');
}

// The digits choose 24 or 48, 'v' chooses Orin and 's' Tarvo. "48x" matches no known model, so its
// row expects the box untouched.
INSTANTIATE_TEST_SUITE_P(Models, UsbBootloader,
                         ::testing::Values(BootloaderModelCase{"24v", "Base Model Orin24"},
                                           BootloaderModelCase{"48v", "Base Model Orin48"},
                                           BootloaderModelCase{"24s", "Base Model Tarvo24"},
                                           BootloaderModelCase{"48s", "Base Model Tarvo48"},
                                           BootloaderModelCase{"48x", "former"}));

// Serial comes first and USB second. The bootloader turns two failed serial steps into a success,
// and the not-found text must then stay out of the log.
TEST_F(IdentificationTest, BootloaderIsLookedForWhenTheSerialKeypadIsSilent) {
    keypad_.replies.clear();
    plugBootloader();
    EXPECT_EQ(session().PingKeypadCommand(), CommandOutcome::Succeeded);
    EXPECT_EQ(view_.log, kPingStart + "\r\n Serial: Contacting device. Failed."
                                      "\r\n Serial: Getting version information. Failed."
                                      "\r\n USB   : Bootloader found - TARVO BOOT 1.04");
}

// What to do about a bootloader that will not open: on Linux the udev rule
// gives access, elsewhere a replug is all there is.
#ifdef __linux__
constexpr const char* kUsbAccessHint =
    "\r\n        Install the udev rule 70-tarvo-keypad.rules (see the "
    "README, \"USB access and the udev rule\"), then replug your keypad.";
#else
constexpr const char* kUsbAccessHint = "\r\n...Please replug your keypad and try again.";
#endif

// Listed by the system but not to be opened (no udev rule, no access): said
// with the reason and what to do, and the identification fails.
TEST_F(IdentificationTest, ABootloaderThatCannotBeOpenedIsReportedAndFails) {
    // Port 0 keeps the serial steps out of the log, so the whole text can be compared.
    writeSettings(0);
    plugBootloader("24s", "open-fail");
    EXPECT_EQ(session().PingKeypadCommand(), CommandOutcome::Failed);
    // The report about the bootloader ends the log: the INI lines for a missing port do not
    // follow, because a device was seen.
    EXPECT_EQ(view_.log, "\r\nReading TarvoLoad.ini:"
                         "\r\n USB   : Bootloader found, but it cannot be opened: "
                         "Permission denied." +
                             std::string(kUsbAccessHint));
    EXPECT_FALSE(session().KeypadKnown());
    EXPECT_EQ(view_.keypadBox(KeypadBox::Bootloader), "");

    // Once it opens, the next identification finds it as usual.
    plugBootloader("24s");
    EXPECT_EQ(session().PingKeypadCommand(), CommandOutcome::Succeeded);
    EXPECT_TRUE(session().KeypadKnown());
}

TEST_F(IdentificationTest, ASettingsFileThatCannotBeReadIsNamedAndGivesTheDefaults) {
    // A named pipe in the settings file's place must not hang the loader.
    std::filesystem::remove(settingsFile());
    // The path has to be free before the pipe can be made, hence the removal above. ASSERT stops
    // the test here on failure, since the rest would otherwise describe a missing file and not a
    // pipe.
    ASSERT_EQ(tarvo::test::MakeNamedPipe(settingsFile()), 0);
    EXPECT_EQ(session().PingKeypadCommand(), CommandOutcome::Failed);
    // Two errors follow each other: the file is refused, and the default settings then hold no
    // port, which gives the same INI lines as port 0.
    EXPECT_EQ(view_.log, "\r\nReading TarvoLoad.ini:"
                         "\r\n INI   : ERROR! Unable to read " +
                             settingsFile() +
                             ": is not a regular file."
                             "\r\nINI   : ERROR! No TarvoLoad.ini ComPort value."
                             "\r\n        Click on \"Port Setup\" to change port settings.");
    EXPECT_TRUE(line_.Writes().empty());
}

// Success here means that a bootloader was found, not that its data was read. With the report
// unreadable there is neither a "Bootloader found" line nor any text in the boxes.
TEST_F(IdentificationTest, UnreadableFeatureReportStillCountsAsFoundButShowsNothing) {
    writeSettings(0);
    plugBootloader("48s", "feature-fail");
    EXPECT_EQ(session().PingKeypadCommand(), CommandOutcome::Succeeded);
    EXPECT_EQ(view_.log, "\r\nReading TarvoLoad.ini:");
    EXPECT_EQ(view_.keypadBox(KeypadBox::Version2), "");
    EXPECT_EQ(view_.keypadBox(KeypadBox::Bootloader), "");
}

} // namespace
} // namespace tarvo::test
