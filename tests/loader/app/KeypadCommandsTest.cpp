// Reboot, Erase Mem, Port Settings, the port search and Exit.

#include "common/IniFile.h"
#include "loader/app/LoaderBoxes.h"
#include "loader/settings/LoaderSettingsFile.h"
#include "tests/loader/app/SessionFixture.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

// Runs the session's keypad commands and checks their outcome, the message boxes shown, the log
// and what reached the keypad. Most tests set the identification directly with identifyAs, because
// its letter decides the path: serial letters use the line, 'B' uses USB, and 0 counts as no
// keypad. Answers to message boxes are queued in the view before the command runs. Erase and
// reboot, once begun, end with this reminder whether they succeed or fail. The search tests
// rewrite the settings of SetUp, and the last test checks the message box table without a session.
const std::string kPingReminder =
    "\r\n\r\nClick \"Port Setup->Ping Keypad\" to refresh data fields.";
// The same text is expected for a serial keypad and for the USB bootloader, so the log does not
// show which path the reboot took.
const std::string kRebootSuccess =
    "Rebooting keypad.\r\n...SUCCESS!\r\n...Your keypad should reboot momentarily.";

class KeypadCommandsTest : public SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        writeSettings(3);
    }
    std::size_t sleepsOf(std::int64_t ms) const {
        const std::vector<std::int64_t> sleeps = time_.sleeps();
        return static_cast<std::size_t>(std::count(sleeps.begin(), sleeps.end(), ms));
    }
};

// Letter 0 stands for no identification at all; it is the value 0, not the character '0'.
struct NoKeypadCase {
    const char* name;
    char letter;
};

class WithoutSerialKeypad : public KeypadCommandsTest,
                            public ::testing::WithParamInterface<NoKeypadCase> {};

// The refusal comes before anything else happens: the log still reads "before", so it was neither
// cleared nor added to, and nothing was written to the line.
TEST_P(WithoutSerialKeypad, EraseIsRefused) {
    identifyAs(GetParam().letter);
    view_.log = "before";
    EXPECT_EQ(session().EraseMem(), CommandOutcome::Failed);
    EXPECT_EQ(view_.boxes, std::vector<ShownBox>{Shown(BoxData(LoaderBox::EraseWithoutKeypad))});
    EXPECT_EQ(view_.log, "before");
    EXPECT_TRUE(line_.Writes().empty());
}

// Erase needs a known serial letter. A bootloader can be rebooted but not erased, and an unknown
// letter is treated like no keypad.
INSTANTIATE_TEST_SUITE_P(Letters, WithoutSerialKeypad,
                         ::testing::Values(NoKeypadCase{"Bootloader", 'B'}, NoKeypadCase{"None", 0},
                                           NoKeypadCase{"Unknown", 'X'}),
                         [](const auto& info) { return info.param.name; });

// Cancelling has an outcome of its own, apart from Failed. The untouched log shows that the
// question is asked before the log is cleared and before the port is used.
TEST_F(KeypadCommandsTest, EraseNotConfirmedDoesNothing) {
    identifyAs('v');
    view_.log = "before";
    view_.answers = {MessageAnswer::Cancel};
    EXPECT_EQ(session().EraseMem(), CommandOutcome::Cancelled);
    EXPECT_EQ(view_.boxes, std::vector<ShownBox>{Shown(BoxData(LoaderBox::EraseConfirmation))});
    EXPECT_EQ(view_.log, "before");
    EXPECT_TRUE(line_.Writes().empty());
}

struct EraseCase {
    const char* name;
    // An empty value means that the keypad stays silent, which differs from answering with a byte
    // other than 0x16.
    std::optional<std::uint8_t> answer; // the keypad's answer to the erase
    bool portFails;
    const char* log;
    // Expected count of keypad reboots. It follows the answer and not the success: 0x15 is a
    // failed erase and still brings one reboot, while silence or a closed port brings none.
    int reboots;
};

class Erase : public KeypadCommandsTest, public ::testing::WithParamInterface<EraseCase> {};

// The expected outcome and NV box are worked out from the row: success needs both the answer 0x16
// and a port that opens.
TEST_P(Erase, LogsTheResultAndTheReminderTwoSecondsLater) {
    const EraseCase& c = GetParam();
    identifyAs('D');
    keypad_.eraseAnswer = c.answer;
    if (c.portFails)
        line_.FailOpen("Permission denied");
    view_.keypad[KeypadBox::NV] = "Programmed";
    view_.answers = {MessageAnswer::Ok};

    // Comparing an empty optional with 0x16 gives false, so the silent keypad needs no check of
    // its own.
    EXPECT_EQ(session().EraseMem(), c.answer == 0x16 && !c.portFails ? CommandOutcome::Succeeded
                                                                     : CommandOutcome::Failed);
    EXPECT_EQ(view_.log, std::string("Erasing Keypad User Settings:") + c.log + kPingReminder);
    // A confirmed erase empties the NV box, since "Programmed" no longer holds. After a failure
    // the old text stays.
    EXPECT_EQ(view_.keypadBox(KeypadBox::NV), c.answer == 0x16 && !c.portFails ? "" : "Programmed");
    // The wait before the reminder must be the last one recorded, so a further sleep added at the
    // end of the command would break this check.
    EXPECT_EQ(time_.sleeps().back(), 2000);
    EXPECT_EQ(keypad_.reboots, c.reboots);
}

// PortNotOpened scripts the good answer 0x16 on purpose: the closed port alone must make the erase
// fail, and its log has an extra line giving the cause.
INSTANTIATE_TEST_SUITE_P(
    Answers, Erase,
    ::testing::Values(
        EraseCase{"Confirmed", 0x16, false,
                  "\r\n...ERASE COMPLETE.\r\n\r\nYour keypad should reboot momentarily.", 1},
        EraseCase{"OtherAnswer", 0x15, false, "\r\n...ERASE FAILED.", 1},
        EraseCase{"NoAnswer", std::nullopt, false, "\r\n...ERASE FAILED.", 0},
        EraseCase{"PortNotOpened", 0x16, true,
                  "\r\n...ERASE FAILED.\r\n...Could not open COM port.", 0}),
    [](const auto& info) { return info.param.name; });

// As with a refused erase, the box is the only effect and the log is left alone.
TEST_F(KeypadCommandsTest, RebootWithoutKeypadShowsTheBoxOnly) {
    identifyAs(0);
    view_.log = "before";
    EXPECT_EQ(session().Reboot(), CommandOutcome::Failed);
    EXPECT_EQ(view_.boxes, std::vector<ShownBox>{Shown(BoxData(LoaderBox::RebootWithoutKeypad))});
    EXPECT_EQ(view_.log, "before");
}

// The log starts with "Rebooting keypad." and the view was cleared once, so earlier text does not
// remain above the result.
TEST_F(KeypadCommandsTest, RebootsASerialKeypad) {
    identifyAs('R');
    EXPECT_EQ(session().Reboot(), CommandOutcome::Succeeded);
    EXPECT_EQ(view_.log, kRebootSuccess + kPingReminder);
    EXPECT_EQ(keypad_.reboots, 1);
    EXPECT_EQ(view_.clears, 1);
}

// The failed reboot gives no cause in the log, unlike an erase with the same port trouble, but the
// reminder still follows.
TEST_F(KeypadCommandsTest, RebootFailsWhenThePortCannotOpen) {
    identifyAs('u');
    line_.FailOpen("No such file or directory");
    EXPECT_EQ(session().Reboot(), CommandOutcome::Failed);
    EXPECT_EQ(view_.log, "Rebooting keypad.\r\n...Command FAILED." + kPingReminder);
}

// Goes through ping and reboot in one session instead of using identifyAs, so the reboot has to
// work from what the ping found on USB.
TEST_F(KeypadCommandsTest, RebootsTheBootloaderFoundByThePing) {
    writeSettings(0);
    plugBootloader();
    // The reboot below depends on this identification, so the test stops here if the bootloader
    // was not found.
    ASSERT_EQ(session().PingKeypadCommand(), CommandOutcome::Succeeded);
    EXPECT_EQ(session().Reboot(), CommandOutcome::Succeeded);
    EXPECT_EQ(view_.log, kRebootSuccess + kPingReminder);
    const std::vector<std::string> commands = fake_.commandLines();
    // back() on an empty vector is undefined, so an empty list must end the test before the next
    // line.
    ASSERT_FALSE(commands.empty());
    // "leave" has to be the last command the bootloader receives; one sent after it would fail
    // this check.
    EXPECT_EQ(commands.back(), "leave");
}

// The identification says 'B' but no bootloader is plugged in. The old identification is not
// enough: the device must still be there when the command runs.
TEST_F(KeypadCommandsTest, RebootOfABootloaderThatIsGoneFails) {
    identifyAs('B');
    EXPECT_EQ(session().Reboot(), CommandOutcome::Failed);
    EXPECT_EQ(view_.log, "Rebooting keypad.\r\n...Command FAILED." + kPingReminder);
}

// The dialog is handed the path of the settings file. Cancelling it leads to no ping, which the
// unchanged log and the silent line show.
TEST_F(KeypadCommandsTest, PortSettingsCancelledDoesNothingMore) {
    view_.log = "before";
    view_.portDialogOk = false;
    EXPECT_EQ(session().PortSettingsCommand(), CommandOutcome::Cancelled);
    EXPECT_EQ(view_.portDialogFiles, std::vector<std::string>{settingsFile()});
    EXPECT_EQ(view_.log, "before");
    EXPECT_TRUE(line_.Writes().empty());
}

// Closing the dialog with OK runs a full identification, and its outcome becomes the outcome of
// the command. Only the start and end of the log are compared, as the identification tests cover
// the text between.
TEST_F(KeypadCommandsTest, PortSettingsClosedWithOkPings) {
    view_.log = "before";
    view_.portDialogOk = true;
    EXPECT_EQ(session().PortSettingsCommand(), CommandOutcome::Succeeded);
    EXPECT_EQ(view_.clears, 1);
    EXPECT_TRUE(view_.log.starts_with("\r\nReading TarvoLoad.ini:")) << view_.log;
    EXPECT_TRUE(view_.log.ends_with("Getting version information. SUCCESS.")) << view_.log;
}

// The keypad sits on the second of three ports, so the search has to pass over the silent COM2 and
// stop at COM4.
TEST_F(KeypadCommandsTest, SearchKeepsTheFirstPortWithAKeypad) {
    writeSettings(0, 20);
    line_.SetPorts({"COM2", "COM4", "COM7"});
    keypad_.port = "COM4";
    EXPECT_EQ(session().SearchPorts(), CommandOutcome::Succeeded);
    EXPECT_TRUE(view_.boxes.empty());
    const IniFile ini = IniFile::load(settingsFile());
    // The search changes the port and its type within the existing file. The delay of 20 must
    // survive, so the file may not be rebuilt from defaults.
    EXPECT_EQ(ini.readInteger(kPortSection, "ComPort", 0), 4);
    EXPECT_EQ(ini.readString(kPortSection, "ComType", ""), "u");
    EXPECT_EQ(ini.readInteger(kPortSection, "DownloadDelay", 0), 20);
}

// The file is compared byte by byte, so even rewriting it with equal values in another layout
// would be noticed.
TEST_F(KeypadCommandsTest, SearchWithoutKeypadShowsTheBoxAndKeepsTheFile) {
    writeSettings(5);
    const std::string before = test::readBytes(settingsFile());
    line_.SetPorts({"COM2"});
    keypad_.replies.clear();
    EXPECT_EQ(session().SearchPorts(), CommandOutcome::Failed);
    EXPECT_EQ(view_.boxes, std::vector<ShownBox>{Shown(BoxData(LoaderBox::SearchFailed))});
    EXPECT_EQ(test::readBytes(settingsFile()), before);
    // Session and file part ways after a failed search: the file still holds port 5, while the
    // settings in memory hold 0, meaning no port.
    EXPECT_EQ(session().Settings().ComPort, 0);
}

// A keypad found, but its port cannot be stored: the next identification
// would not find it, so the search fails, and says why.
TEST_F(KeypadCommandsTest, SearchThatCannotStoreThePortFails) {
    TARVO_NEEDS_FILE_SIZE_LIMIT();
    writeSettings(2, 20);
    const std::string before = test::readBytes(settingsFile());
    line_.SetPorts({"COM4"});
    keypad_.port = "COM4";

    // Declared outside the block because the result is checked after the limit has ended.
    CommandOutcome outcome;
    {
        // The limit lasts only as long as this block. It makes the write of the settings fail
        // during the search and is gone before the checks run.
        const test::FileSizeLimit full(16);
        outcome = session().SearchPorts();
    }
    EXPECT_EQ(outcome, CommandOutcome::Failed);
    // The search box would say that no keypad was located, which is untrue here: it was found on
    // COM4. The reason goes to the log instead.
    EXPECT_TRUE(view_.boxes.empty());
    EXPECT_TRUE(view_.log.starts_with("\r\n INI   : ERROR! The port found (COM4) is not stored: "
                                      "Unable to write to " +
                                      settingsFile() + ": "))
        << view_.log;
    // A failed write may not leave a cut or empty file behind; the settings with port 2 must still
    // be there in full.
    EXPECT_EQ(test::readBytes(settingsFile()), before);
}

// A directory in the file's place cannot be read as settings. The search finds the keypad on COM4
// and still fails, because storing the port would mean replacing something it does not understand.
TEST_F(KeypadCommandsTest, SearchNeverWritesOverASettingsFileItCannotRead) {
    std::filesystem::remove(settingsFile());
    std::filesystem::create_directory(settingsFile());
    line_.SetPorts({"COM4"});
    keypad_.port = "COM4";
    EXPECT_EQ(session().SearchPorts(), CommandOutcome::Failed);
    EXPECT_TRUE(view_.log.ends_with(": is not a regular file; it is left as it is.")) << view_.log;
    EXPECT_TRUE(std::filesystem::is_directory(settingsFile()));
}

TEST_F(KeypadCommandsTest, ExitClosesTheWindow) {
    EXPECT_EQ(session().Exit(), CommandOutcome::Succeeded);
    EXPECT_EQ(view_.closes, 1);
}

// The boxes exactly as the user sees them.
TEST(MessageBoxTable, HoldsEachBoxsTextCaptionIconAndButtons) {
    struct Row {
        LoaderBox box;
        const char* caption;
        MessageIcon icon;
        MessageButtons buttons;
        MessageAnswer defaultButton;
        // Only the beginning of the text is compared, so a row may give a long text in part or in
        // full. Caption, icon and buttons must match exactly.
        const char* textStart;
    };
    constexpr auto W = MessageIcon::Warning;
    constexpr auto Ok = MessageButtons::Ok;
    constexpr auto OkCancel = MessageButtons::OkCancel;
    // Boxes with OkCancel let the user stop a command; those with Ok alone just inform.
    // ActivateBootloader is the one Yes/No question, and SearchFailed the one box without an icon.
    // CableRs232 is written out in full because its warning runs the other way, from USB to RS232,
    // and does not share the ending checked after the loop.
    const Row rows[] = {
        {LoaderBox::NoKeyData, "TarvoLoad: Download Note", W, Ok, MessageAnswer::Ok,
         "Download aborted! There is no key data to send."},
        {LoaderBox::CableVirtualCom, "TarvoLoad: Possible Cable Conflict", W, OkCancel,
         MessageAnswer::Ok, "You are attempting to download a USB Virtual COM host setting"},
        {LoaderBox::CableCdc, "TarvoLoad: Possible Cable Conflict", W, OkCancel, MessageAnswer::Ok,
         "You are attempting to download a USB CDC Virtual COM host setting"},
        {LoaderBox::CableHid, "TarvoLoad: Possible Cable Conflict", W, OkCancel, MessageAnswer::Ok,
         "You are attempting to download a USB HID Keyboard host setting"},
        {LoaderBox::CableRs232, "TarvoLoad: Possible Cable Conflict", W, OkCancel,
         MessageAnswer::Ok,
         "You are attempting to download an RS232 (DB9) Keyboard host setting to a keypad "
         "currently connected via USB. The keypad will remain USB unless you later substitute "
         "an RS232 cable for the USB one. Continue?"},
        {LoaderBox::BootloaderRefusesKeyData, "TarvoLoad: Download Aborted", W, Ok,
         MessageAnswer::Ok,
         "Key data cannot be downloaded to the Bootloader. \r\nPut your keypad in normal mode."},
        {LoaderBox::UsbOnly, "TarvoLoad: Flash Update Note", W, Ok, MessageAnswer::Ok,
         "Flash upgrades must be performed over USB only!"},
        {LoaderBox::NoFlashSupport, "TarvoLoad: Version Not Compatible", W, Ok, MessageAnswer::Ok,
         "Your Keypad does not support flash upgrade."},
        {LoaderBox::NoFileVersion, "TarvoLoad: File read issue", W, Ok, MessageAnswer::Ok,
         "File version of UPG file missing!"},
        {LoaderBox::ActivateBootloader, "TarvoLoad: Flash Update Note", MessageIcon::Question,
         MessageButtons::YesNo, MessageAnswer::Yes,
         "Your device needs to be in Bootloader mode.\r\nWould you like to activate it?"},
        {LoaderBox::FlashWarning, "Firmware Upgrade", W, OkCancel, MessageAnswer::Ok,
         "Flash update takes approximately 30 seconds. Do NOT disconnect or power down your "
         "Keypad while the flash programming is in progress!"},
        {LoaderBox::NoFile, "Keypad Download", W, Ok, MessageAnswer::Ok,
         "You must open a file before you can download!"},
        {LoaderBox::EraseWithoutKeypad, "TarvoLoad: Erase Settings Note", W, Ok, MessageAnswer::Ok,
         "No serial keypad found!\r\nPlease attach and \"ping\" your serial Quillon."},
        {LoaderBox::EraseConfirmation, "Confirm Keypad Erase", W, OkCancel, MessageAnswer::Ok,
         "Erase USER Memory/Settings?"},
        {LoaderBox::RebootWithoutKeypad, "TarvoLoad: Reboot Settings Note", W, Ok,
         MessageAnswer::Ok, "No keypad found!\r\nPlease attach and \"ping\" your Quillon."},
        {LoaderBox::SearchFailed, "TarvoLoad Search Failed", MessageIcon::None, Ok,
         MessageAnswer::Ok, "Could not locate Keypad on COM1 through COM16."},
    };
    for (const Row& row : rows) {
        const MessageBoxData& box = BoxData(row.box);
        // Several rows share a caption, such as the four cable questions, so the trace alone may
        // not identify the row; the text printed by the last check does.
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(box.caption, row.caption);
        EXPECT_EQ(box.icon, row.icon);
        EXPECT_EQ(box.buttons, row.buttons);
        EXPECT_EQ(box.defaultButton, row.defaultButton);
        EXPECT_TRUE(box.text.starts_with(row.textStart)) << box.text;
    }
    // The three RS232 cable questions differ only in the host setting they name.
    for (LoaderBox box : {LoaderBox::CableVirtualCom, LoaderBox::CableCdc, LoaderBox::CableHid})
        EXPECT_TRUE(BoxData(box).text.ends_with(
            " host setting to a keypad currently connected via RS232. The keypad will remain "
            "RS232 unless you later substitute a USB cable for the RS232 one. Continue?"));
}

} // namespace
} // namespace tarvo::test
