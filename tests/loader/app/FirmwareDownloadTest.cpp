// The download of a firmware upgrade: the checks, the bootloader's activation
// over serial, and the upgrade through the stand-in hidapi library.

#include "loader/app/LoaderBoxes.h"
#include "tests/loader/app/SessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

// A test puts its answers into view_.answers in the order of the boxes: Yes or No for activating
// the bootloader, then Ok or Cancel for the flash warning.
constexpr MessageAnswer kYes = MessageAnswer::Yes;
constexpr MessageAnswer kNo = MessageAnswer::No;
constexpr MessageAnswer kAnswerOk = MessageAnswer::Ok;
constexpr MessageAnswer kAnswerCancel = MessageAnswer::Cancel;

const std::string kLaunchFailed = "\r\n...Launch bootloader failed."
                                  "\r\n...Please replug your keypad and try again.";

// Adds the steps and checks that the download tests share. A test sets up the keypad or
// bootloader, opens a firmware file, sets the answers and calls Download. The helpers then judge
// the run by what it left behind: commands to the bootloader, sleeps, and commands on the serial
// line.
class FirmwareTest : public SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        writeSettings(3);
    }
    void openFirmware(std::uint8_t version = 0x21) {
        ASSERT_EQ(open(writeFile("fw.upg", UpgradeText(version))), CommandOutcome::Succeeded);
        // Replaces whatever the opening logged, so that the tests can compare exactly what
        // Download adds after "before".
        view_.log = "before";
    }
    // True as soon as the erase command went out, so also for an upgrade that failed or was
    // stopped later.
    bool upgraded() const {
        const std::vector<std::string> commands = fake_.commandLines();
        return std::find(commands.begin(), commands.end(), "erase") != commands.end();
    }
    // Looks for a single sleep of exactly this length; shorter ones that add up to it do not
    // count.
    bool waited(std::int64_t ms) const {
        const std::vector<std::int64_t> sleeps = time_.sleeps();
        return std::find(sleeps.begin(), sleeps.end(), ms) != sleeps.end();
    }
    // The bootloader entry command went out on the serial line.
    bool switched() const {
        return std::find(keypad_.commands.begin(), keypad_.commands.end(),
                         Bytes{0x40, 0x0B, 'T', 'V'}) != keypad_.commands.end();
    }
};

struct RefusalCase {
    const char* name;
    char letter;
    char bootloaderState;
    std::uint8_t version;
    LoaderBox box;
};

class FirmwareRefusal : public FirmwareTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FirmwareRefusal, ShowsTheBoxAndLogsCancelled) {
    const RefusalCase& c = GetParam();
    // A bootloader is plugged in, so a refusal comes from the checks and not from a missing
    // device.
    plugBootloader();
    identifyAs(c.letter, c.bootloaderState);
    openFirmware(c.version);

    EXPECT_EQ(session().Download(), CommandOutcome::Failed);
    // Exactly one box: neither the question about activation nor the flash warning may follow a
    // refusal.
    EXPECT_EQ(view_.boxes, std::vector<ShownBox>{Shown(BoxData(c.box))});
    EXPECT_EQ(view_.log, "before\r\n...Cancelled.");
    // The checks come before the switch, so nothing may have been sent to the keypad yet.
    EXPECT_TRUE(line_.Writes().empty());
    EXPECT_FALSE(upgraded());
}

// Each case fails one check and passes those before it. The two RS232 cases have bootloader state
// 'Y' and a file version, so only the connection can refuse them; the last has a USB letter and
// state 'y', which leaves only version 0x00.
INSTANTIATE_TEST_SUITE_P(
    Checks, FirmwareRefusal,
    ::testing::Values(RefusalCase{"Rs232", 'R', 'Y', 0x21, LoaderBox::UsbOnly},
                      RefusalCase{"Rs232Programmed", 'r', 'Y', 0x21, LoaderBox::UsbOnly},
                      RefusalCase{"NoBootloader", 'u', 'N', 0x21, LoaderBox::NoFlashSupport},
                      RefusalCase{"NoKeypad", 0, 0, 0x21, LoaderBox::NoFlashSupport},
                      RefusalCase{"NoFileVersion", 'v', 'y', 0x00, LoaderBox::NoFileVersion}),
    [](const auto& info) { return info.param.name; });

TEST_F(FirmwareTest, ActivationRefusedCancels) {
    plugBootloader();
    identifyAs('u');
    openFirmware();
    view_.answers = {kNo};
    // The user's No gives Cancelled, while a failed check gives Failed, although both log the same
    // line.
    EXPECT_EQ(session().Download(), CommandOutcome::Cancelled);
    EXPECT_EQ(view_.boxes, std::vector<ShownBox>{Shown(BoxData(LoaderBox::ActivateBootloader))});
    EXPECT_EQ(view_.log, "before\r\n...Cancelled.");
    EXPECT_FALSE(switched());
}

TEST_F(FirmwareTest, ActivatesTheBootloaderWaitsAndUpgrades) {
    // The bootloader is there but the session has not found it yet, so Download has to ask, switch
    // and search. Tests that call findBootloader skip that part.
    plugBootloader();
    identifyAs('u');
    openFirmware();
    view_.answers = {kYes, kAnswerOk};
    // Drops earlier entries, so that front() below is the first one of the download.
    view_.progress.clear();

    EXPECT_EQ(session().Download(), CommandOutcome::Succeeded);
    EXPECT_TRUE(switched());
    EXPECT_TRUE(waited(6000));
    EXPECT_EQ(view_.boxes, (std::vector<ShownBox>{Shown(BoxData(LoaderBox::ActivateBootloader)),
                                                  Shown(BoxData(LoaderBox::FlashWarning))}));
    EXPECT_TRUE(view_.log.starts_with("before\r\n...Switching to bootloader."
                                      "\r\n...PLEASE WAIT."
                                      "\r\n USB   : Bootloader found - TARVO BOOT 1.04"
                                      "\r\nUpgrading Flash Firmware:"))
        << view_.log;
    EXPECT_TRUE(view_.log.ends_with("\r\n...FLASH UPGRADE SUCCESS!")) << view_.log;
    EXPECT_TRUE(upgraded());
    // The bar counts blocks: its maximum is the 109 of "block 3 of 109" in the log.
    EXPECT_EQ(view_.progress.front(), "max 109");
    EXPECT_EQ(view_.progress[1], "pos 0");
    EXPECT_EQ(view_.progress.back(), "pos 109");
    EXPECT_TRUE(session().DownloadDone());
    for (KeypadBox box : kAllKeypadBoxes)
        EXPECT_EQ(view_.keypadBox(box), "") << static_cast<int>(box);
}

TEST_F(FirmwareTest, TheUpgradeWritesTheImageToTheFlash) {
    findBootloader();
    openFirmware();
    view_.answers = {kAnswerOk};
    ASSERT_EQ(session().Download(), CommandOutcome::Succeeded);
    std::vector<unsigned char> flash(FirmwareImage::kSize);
    fake_.flash(flash.data());
    const FirmwareImage& image = session().Firmware();
    // The comparison starts at 0x2000 in both, so it also proves that the image is not shifted; it
    // says nothing about the bytes below.
    EXPECT_TRUE(
        std::equal(image.bytes.begin() + 0x2000, image.bytes.end(), flash.begin() + 0x2000));
}

TEST_F(FirmwareTest, ABootloaderAlreadyFoundGoesStraightToTheFlashWarning) {
    findBootloader();
    openFirmware();
    view_.answers = {kAnswerCancel};
    EXPECT_EQ(session().Download(), CommandOutcome::Cancelled);
    EXPECT_EQ(view_.boxes, std::vector<ShownBox>{Shown(BoxData(LoaderBox::FlashWarning))});
    EXPECT_EQ(view_.log, "before\r\n...Cancelled.");
    EXPECT_FALSE(upgraded());
}

TEST_F(FirmwareTest, NoBootloaderAfterTheSwitchFails) {
    // No bootloader is plugged in here, so the search after the switch and the wait of 6000 ms
    // finds nothing.
    identifyAs('u');
    openFirmware();
    view_.answers = {kYes};
    EXPECT_EQ(session().Download(), CommandOutcome::Failed);
    EXPECT_EQ(view_.log,
              "before\r\n...Switching to bootloader.\r\n...PLEASE WAIT." + kLaunchFailed);
    EXPECT_TRUE(waited(6000));
}

TEST_F(FirmwareTest, APortThatCannotOpenFailsTheSwitchWithoutWaiting) {
    plugBootloader();
    line_.FailOpen("Permission denied");
    identifyAs('u');
    openFirmware();
    view_.answers = {kYes};
    EXPECT_EQ(session().Download(), CommandOutcome::Failed);
    // The lines about switching and waiting are missing, because the port failed to open before
    // there was anything to wait for.
    EXPECT_EQ(view_.log, "before" + kLaunchFailed);
    EXPECT_FALSE(waited(6000));
}

TEST_F(FirmwareTest, AnUpgradeFailureLogsItsNumber) {
    findBootloader();
    // Plugged in again with a fault after the session found it, so that the search succeeds and
    // the fault strikes during the upgrade.
    plugBootloader("24s", "no-erase-reply");
    openFirmware();
    view_.answers = {kAnswerOk};
    EXPECT_EQ(session().Download(), CommandOutcome::Failed);
    EXPECT_NE(view_.log.find("\r\n...FLASH UPGRADE FAIL! Error # : 3"), std::string::npos)
        << view_.log;
    EXPECT_FALSE(session().DownloadDone());
}

TEST_F(FirmwareTest, NoOtherCommandRunsWhileTheUpgradeLetsMessagesRun) {
    findBootloader();
    openFirmware();
    view_.answers = {kAnswerOk};
    int tries = 0;
    // Runs inside Download, whenever the upgrade lets messages run, as a click in the window
    // would. The commands have to return Busy at once, or a second download could start within the
    // first.
    view_.onProcessMessages = [&] {
        ++tries;
        EXPECT_TRUE(session().Busy());
        EXPECT_EQ(session().Reboot(), CommandOutcome::Busy);
        EXPECT_EQ(session().Download(), CommandOutcome::Busy);
        EXPECT_EQ(session().Exit(), CommandOutcome::Busy);
    };
    view_.busy.clear();
    EXPECT_EQ(session().Download(), CommandOutcome::Succeeded);
    // Without this the test would also pass if the callback never ran.
    EXPECT_GT(tries, 0);
    // The refused commands must not report a change either: busy goes on once and off once.
    EXPECT_EQ(view_.busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(view_.closes, 0);
    EXPECT_FALSE(session().Busy());
}

// Starts with its own line break, because it is logged straight after the line that reports the
// failure or the stop.
const std::string kFirmwareIncomplete =
    "\r\n...IMPORTANT: the keypad's firmware is erased or incomplete, so the keypad stays in its "
    "bootloader. Run the upgrade again without unplugging the keypad.";

// A stop asked for during the upgrade ends it after the block under way; the
// keypad is left in its bootloader (not told to leave it), and the log says
// that its firmware is incomplete.
TEST_F(FirmwareTest, AStopRequestEndsTheUpgradeBetweenBlocks) {
    findBootloader();
    openFirmware();
    view_.answers = {kAnswerOk};
    // The stop request turns true once the log names block 3, so that block is still finished and
    // block 4 never starts.
    session().SetCommandLineRun(
        {{}, {}, [this] { return view_.log.find("block 3 of 109") != std::string::npos; }});
    EXPECT_EQ(session().Download(), CommandOutcome::Failed);
    EXPECT_NE(view_.log.find("\r\n...Flash data, block 3 of 109"), std::string::npos);
    EXPECT_EQ(view_.log.find("block 4 of 109"), std::string::npos) << view_.log;
    EXPECT_TRUE(view_.log.ends_with("\r\n...FLASH UPGRADE STOPPED." + kFirmwareIncomplete))
        << view_.log;
    EXPECT_EQ(view_.kindOf("\r\n...FLASH UPGRADE STOPPED."), LogKind::Stopped);
    EXPECT_EQ(view_.kindOf(kFirmwareIncomplete), LogKind::Warning);
    // The outcome is Failed, but the log must not call a requested stop a failure.
    EXPECT_EQ(view_.log.find("FAIL"), std::string::npos) << view_.log;
    const std::vector<std::string> commands = fake_.commandLines();
    EXPECT_TRUE(upgraded());
    EXPECT_EQ(std::find(commands.begin(), commands.end(), "leave"), commands.end());
    EXPECT_FALSE(session().DownloadDone());
}

// The window's own stop (it is closing) does the same.
TEST_F(FirmwareTest, TheViewsStopRequestEndsTheUpgradeBetweenBlocks) {
    findBootloader();
    openFirmware();
    view_.answers = {kAnswerOk};
    bool upgradingSeen = false;
    view_.onProcessMessages = [&] {
        // Collects over all the calls, since a single moment during the upgrade is enough.
        upgradingSeen = upgradingSeen || session().Upgrading();
        if (view_.log.find("block 2 of 109") != std::string::npos)
            session().RequestStop();
    };
    EXPECT_EQ(session().Download(), CommandOutcome::Failed);
    EXPECT_TRUE(upgradingSeen);
    EXPECT_FALSE(session().Upgrading());
    EXPECT_EQ(view_.log.find("block 3 of 109"), std::string::npos) << view_.log;
    EXPECT_TRUE(view_.log.ends_with("\r\n...FLASH UPGRADE STOPPED." + kFirmwareIncomplete))
        << view_.log;
}

TEST_F(FirmwareTest, AStopRequestBeforeTheEraseErasesNothing) {
    findBootloader();
    openFirmware();
    view_.answers = {kAnswerOk};
    // The request is there from the start, so it has to be noticed between the start line and the
    // erase.
    session().SetCommandLineRun({{}, {}, [] { return true; }});
    EXPECT_EQ(session().Download(), CommandOutcome::Failed);
    EXPECT_FALSE(upgraded());
    // The log ends with the stop itself: the warning about incomplete firmware would be wrong with
    // nothing erased.
    EXPECT_TRUE(view_.log.ends_with("\r\n...Upgrade start\r\n...FLASH UPGRADE STOPPED."))
        << view_.log;
}

// Failures after the erase began leave the firmware erased or incomplete, and
// say so; a failure before it (no link) leaves the firmware as it was.
struct UpgradeFailureCase {
    const char* name;
    const char* faults;
    // The number alone does not tell how the firmware was left: 1 stands both for a block that
    // failed twice and for a link that did not open.
    int error;
    bool incomplete;
};

class UpgradeFailure : public FirmwareTest,
                       public ::testing::WithParamInterface<UpgradeFailureCase> {};

TEST_P(UpgradeFailure, SaysWhetherTheFirmwareIsLeftIncomplete) {
    const UpgradeFailureCase& c = GetParam();
    findBootloader();
    plugBootloader("24s", c.faults);
    openFirmware();
    view_.answers = {kAnswerOk};
    EXPECT_EQ(session().Download(), CommandOutcome::Failed);
    const std::string failed = "\r\n...FLASH UPGRADE FAIL! Error # : " + std::to_string(c.error);
    // Comparing the end of the log also proves that the warning is absent when the firmware is
    // untouched.
    EXPECT_TRUE(view_.log.ends_with(c.incomplete ? failed + kFirmwareIncomplete : failed))
        << view_.log;
}

// An erase without an answer counts as incomplete, because the command went out and the flash may
// already be erased.
INSTANTIATE_TEST_SUITE_P(
    Faults, UpgradeFailure,
    ::testing::Values(UpgradeFailureCase{"EraseNotAnswered", "no-erase-reply", 3, true},
                      UpgradeFailureCase{"BlockFailsTwice", "wrong-load-reply", 1, true},
                      UpgradeFailureCase{"LinkNotOpened", "open-fail", 1, false}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tarvo::test
