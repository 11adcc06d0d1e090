/*
 * Runs the upgrade, the single-block write, the version query and the reboot against a simulated
 * HID device and compares what was sent, logged and slept with exact lists. The Bootloader under
 * test shares the link and the clock with FakeHidTest and reports through hooks, so a test can set
 * the device's command list against the window's log. Upgrade, version and reboot tests start with
 * a discovery and leave opening and closing the link to the operation; tests of one block or of
 * draining open and close it themselves. Faults are picked through environment variables before
 * the discovery.
 */
#include "loader/usb/Bootloader.h"
#include "tests/loader/usb/FakeHidFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

// Records what the bootloader operations do to the main window.
struct WindowRecorder {
    std::vector<std::string> log;
    std::vector<std::string> stepLines; // also in the log
    int steps = 0;
    std::vector<int> positions;
    // Stays without a value until its hook is called, which tells a field that was not set from
    // one set to an empty text.
    std::optional<std::string> bootloaderText;
    std::optional<std::string> versionText;

    // The lambdas capture this, so the recorder has to stay at one address and outlive the
    // Bootloader that holds the hooks.
    BootloaderHooks hooks() {
        BootloaderHooks h;
        h.logProgress = [this](const std::string& text) { log.push_back(text); };
        h.logStep = [this](const std::string& text) {
            log.push_back(text);
            stepLines.push_back(text);
        };
        h.stepProgress = [this] { ++steps; };
        // Agrees with the 109 blocks an upgrade reports and with the position expected for a full
        // bar.
        h.progressMaximum = [] { return 109; };
        h.setProgressPosition = [this](int position) { positions.push_back(position); };
        h.setBootloaderText = [this](const std::string& text) { bootloaderText = text; };
        h.setVersionText = [this](const std::string& text) { versionText = text; };
        return h;
    }
    bool logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
};

class BootloaderTest : public FakeHidTest {
  protected:
    // Kind 6 is the bootloader the fake offers when no device list is configured. The first false
    // asks the discovery not to keep the device open, so the operation under test can open the
    // link itself.
    void findBootloader() { ASSERT_EQ(link_.FindHidDevice(false, false), 6); }

    // Blank except for 0x2000-0x23FF, the first two blocks.
    static FirmwareImage twoBlockImage() {
        FirmwareImage image;
        image.bytes.fill(0xFF);
        // The low byte of a * 7 + 3 repeats after 256 bytes, so 0x2000 and 0x2200 both start with
        // 3 and the two blocks have equal contents. The page numbers in the command list are what
        // tells them apart.
        for (std::size_t a = 0x2000; a < 0x2400; ++a)
            image.bytes[a] = static_cast<std::uint8_t>(a * 7 + 3);
        return image;
    }

    // Lists what one written 512-byte block makes the device record: sixteen loads, sixteen
    // read-backs, then the two page commands. The page is the address divided by 512, so 0x2000
    // gives 16 and 0x2200 gives 17.
    static std::vector<std::string> blockCommands(int page) {
        std::vector<std::string> lines;
        for (int n = 0; n < 16; ++n)
            lines.push_back("load " + std::to_string(n));
        for (int n = 0; n < 16; ++n)
            lines.push_back("read-back " + std::to_string(n));
        lines.push_back("page1 " + std::to_string(page));
        lines.push_back("page2 " + std::to_string(page));
        return lines;
    }

    // Declared before bootloader_, whose hooks point into it, so it is built first and destroyed
    // last.
    WindowRecorder window_;
    Bootloader bootloader_{link_, clock_, window_.hooks()};
};

// Two blocks hold data, so the device sees erase, 34 commands for each of them and leave. The
// other 107 blocks send nothing, yet they still log their line and advance the bar.
TEST_F(BootloaderTest, UpgradeSendsOnlyTheNonBlankBlocksAndReportsAll109) {
    findBootloader();
    const FirmwareImage image = twoBlockImage();
    EXPECT_EQ(bootloader_.UpgradeFirmware(image), kUpgradeOk);

    std::vector<std::string> expected{"erase"};
    for (int page : {16, 17}) {
        const auto block = blockCommands(page);
        expected.insert(expected.end(), block.begin(), block.end());
    }
    expected.push_back("leave");
    EXPECT_EQ(fake_.commandLines(), expected);

    std::vector<std::string> log{"\r\n...Upgrade start", "\r\n...Erasing old firmware",
                                 "\r\n...Programming"};
    for (int k = 1; k <= 109; ++k)
        log.push_back("\r\n...Flash data, block " + std::to_string(k) + " of 109");
    EXPECT_EQ(window_.log, log);
    // Skips the three headings, which arrive through logProgress and not through logStep.
    EXPECT_EQ(window_.stepLines, std::vector<std::string>(log.begin() + 3, log.end()))
        << "the block lines tell the steps";
    EXPECT_EQ(window_.steps, 109);
    EXPECT_EQ(window_.positions, (std::vector<int>{109})) << "full once every block is written";

    std::vector<unsigned char> flash(FirmwareImage::kSize);
    fake_.flash(flash.data());
    // Comparing from 0x2000 to the end covers the blank remainder as well as the two written
    // blocks.
    EXPECT_TRUE(std::equal(flash.begin() + 0x2000, flash.end(), image.bytes.begin() + 0x2000));
    EXPECT_FALSE(link_.IsOpen());
}

// The waits planned for each block are what it takes against a bootloader that
// answers at once: the time from its step to the next (the last block's to the
// full bar).
TEST_F(BootloaderTest, PlansTheWaitsEachBlockTakes) {
    findBootloader();
    std::vector<std::int64_t> planned;
    std::vector<std::int64_t> stepTimes;
    BootloaderHooks hooks;
    hooks.planSteps = [&](const std::vector<std::int64_t>& waits) { planned = waits; };
    hooks.stepProgress = [&] { stepTimes.push_back(time_.now()); };
    // The position is set once, after the last block, and supplies the 110th time. Without that
    // closing entry the last block would have no interval.
    hooks.setProgressPosition = [&](int) { stepTimes.push_back(time_.now()); };
    // Uses its own hooks in place of the window recorder, on the fixture's link and clock. The
    // upgrade has to run with the remaining hooks left unset.
    Bootloader bootloader(link_, clock_, hooks);
    ASSERT_EQ(bootloader.UpgradeFirmware(twoBlockImage()), kUpgradeOk);

    ASSERT_EQ(planned.size(), 109u);
    ASSERT_EQ(stepTimes.size(), 110u);
    std::vector<std::int64_t> taken;
    for (std::size_t k = 0; k < 109; ++k)
        taken.push_back(stepTimes[k + 1] - stepTimes[k]);
    EXPECT_EQ(planned, taken);
    // The same plan can be had from the image alone, without a device.
    EXPECT_EQ(planned, Bootloader::BlockWaitsMs(twoBlockImage()));
    EXPECT_GT(planned[0], 500) << "a written block";
    // Index 2 is the first blank block after the written pair and index 3 the blank one after it;
    // their pauses differ, 100 against 10.
    EXPECT_EQ(planned[2], 100) << "a blank block: its pause only";
    EXPECT_EQ(planned[3], 10);
}

// Hooks without a step line of their own get the block lines in the log.
TEST_F(BootloaderTest, WithoutAStepHookTheBlockLinesGoToTheLog) {
    findBootloader();
    std::vector<std::string> log;
    BootloaderHooks hooks;
    hooks.logProgress = [&](const std::string& text) { log.push_back(text); };
    Bootloader bootloader(link_, clock_, hooks);
    ASSERT_EQ(bootloader.UpgradeFirmware(twoBlockImage()), kUpgradeOk);
    // Three headings come first, so the line for block 1 sits at index 3.
    ASSERT_EQ(log.size(), 3u + 109u);
    EXPECT_EQ(log[3], "\r\n...Flash data, block 1 of 109");
    EXPECT_EQ(log.back(), "\r\n...Flash data, block 109 of 109");
}

// Pairs a fault with the way the upgrade has to end: its result, whether the retry line was logged
// and whether the device was told to leave.
struct UpgradeFailureCase {
    const char* name;
    const char* faults;
    int result;
    bool retried;
    bool leaveSent;
};

class UpgradeFailure : public BootloaderTest,
                       public ::testing::WithParamInterface<UpgradeFailureCase> {};

// Success and failure have to end alike, with the link closed and its library unbound. The fault
// is configured before the discovery because configure resets the fake.
TEST_P(UpgradeFailure, EndsWithItsResultCode) {
    const UpgradeFailureCase& c = GetParam();
    configure({{"TARVO_FAKEHID_FAULTS", c.faults}});
    findBootloader();
    EXPECT_EQ(bootloader_.UpgradeFirmware(twoBlockImage()), c.result);
    EXPECT_EQ(window_.logged("\r\n... Retry block"), c.retried);
    const auto commands = fake_.commandLines();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "leave"), c.leaveSent ? 1 : 0);
    EXPECT_FALSE(link_.IsOpen());
    EXPECT_FALSE(link_.IsBound());
}

// A wrong answer that comes once is made good by the retry and gives 0; a lasting one gives 1 and
// still sends leave. With the device gone after block 1 the retry is logged, but no leave arrives.
// A failed open ends the upgrade before any block, so nothing is retried.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradeFailure,
    ::testing::Values(UpgradeFailureCase{"WrongLoadAnswer", "wrong-load-reply", 1, true, true},
                      UpgradeFailureCase{"WrongLoadAnswerOnce", "wrong-load-reply-once", 0, true,
                                         true},
                      UpgradeFailureCase{"ShortReadBackOnce", "short-readback-once", 0, true, true},
                      UpgradeFailureCase{"DeviceGone", "gone-after-block=1", 1, true, false},
                      UpgradeFailureCase{"DeviceWillNotOpen", "open-fail", 1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// All sixteen loads go out before the wrong answer ends an attempt, so two attempts give 32 loads
// and no read-back. The retry does not advance the bar again and the second block is not begun,
// which leaves steps at 1.
TEST_F(BootloaderTest, ABlockFailingTwiceIsRetriedOnceThenLeavesTheBootloader) {
    configure({{"TARVO_FAKEHID_FAULTS", "wrong-load-reply"}});
    findBootloader();
    EXPECT_EQ(bootloader_.UpgradeFirmware(twoBlockImage()), kUpgradeFailed);

    std::vector<std::string> expected{"erase"};
    for (int attempt = 0; attempt < 2; ++attempt)
        for (int n = 0; n < 16; ++n)
            expected.push_back("load " + std::to_string(n));
    expected.push_back("leave");
    EXPECT_EQ(fake_.commandLines(), expected);
    EXPECT_EQ(window_.log.back(), "\r\n... Retry block");
    EXPECT_EQ(window_.steps, 1);
}

// After an unanswered erase neither the programming heading nor a leave command follows, whereas a
// block that fails twice does end with leave. The two sleeps are the whole wait, so the erase is
// sent once.
TEST_F(BootloaderTest, AnUnansweredEraseEndsTheUpgradeWithNothingMoreSent) {
    configure({{"TARVO_FAKEHID_FAULTS", "no-erase-reply"}});
    findBootloader();
    EXPECT_EQ(bootloader_.UpgradeFirmware(twoBlockImage()), kUpgradeEraseFailed);
    EXPECT_EQ(fake_.commandLines(), (std::vector<std::string>{"erase"}));
    EXPECT_EQ(window_.log,
              (std::vector<std::string>{"\r\n...Upgrade start", "\r\n...Erasing old firmware"}));
    EXPECT_EQ(time_.sleeps(), (std::vector<std::int64_t>{10, 1000}));
    EXPECT_FALSE(link_.IsOpen());
}

struct BlockCase {
    const char* name;
    const char* faults;
    int result;
    const char* waitLine; // logged before giving up, or empty
};

class FlashBlock : public BootloaderTest, public ::testing::WithParamInterface<BlockCase> {};

// Calls the block step outside an upgrade, so no erase or leave surrounds it and the link has to
// be open beforehand.
TEST_P(FlashBlock, ReportsWhereTheBlockFailed) {
    const BlockCase& c = GetParam();
    configure({{"TARVO_FAKEHID_FAULTS", c.faults}});
    openLink();
    const FirmwareImage image = twoBlockImage();
    // The span only views the image, so image has to live through the call, and the fixed extent
    // requires a count of exactly 512.
    const std::span<const std::uint8_t, 512> block(image.bytes.data() + 0x2200, 512);
    EXPECT_EQ(bootloader_.SendFlashBlock(0x2200, block), c.result);
    // An empty waitLine means the log has to stay empty, not that it goes unchecked.
    const std::vector<std::string> logged =
        *c.waitLine != '\0' ? std::vector<std::string>{c.waitLine} : std::vector<std::string>{};
    EXPECT_EQ(window_.log, logged);
    link_.CloseHidLink();
}

// The failures follow the order of the work: load, read-back, first page, second page. A missing
// load answer and a short read-back log a wait line before failing; wrong data and unconfirmed
// pages fail without one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlashBlock,
    ::testing::Values(
        BlockCase{"Committed", "", kBlockOk, ""},
        BlockCase{"NoLoadAnswer", "no-load-reply", kBlockNoLoadAnswer,
                  "\r\n... Download retry wait"},
        BlockCase{"WrongLoadAnswer", "wrong-load-reply", kBlockWrongLoadAnswer, ""},
        BlockCase{"ShortReadBack", "short-readback", kBlockReadBackIncomplete,
                  "\r\n... Verify retry wait"},
        BlockCase{"CorruptReadBack", "corrupt-readback", kBlockReadBackDiffers, ""},
        BlockCase{"FirstPageUnconfirmed", "no-page1-reply", kBlockFirstPageUnconfirmed, ""},
        BlockCase{"SecondPageUnconfirmed", "no-page2-reply", kBlockSecondPageUnconfirmed, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootloaderTest, ACommittedBlockLandsAtItsPage) {
    openLink();
    const FirmwareImage image = twoBlockImage();
    const std::span<const std::uint8_t, 512> block(image.bytes.data() + 0x2200, 512);
    ASSERT_EQ(bootloader_.SendFlashBlock(0x2200, block), kBlockOk);
    link_.CloseHidLink();
    // 0x2200 / 512 = 17. As this is the last command, the block step sends no leave of its own.
    EXPECT_EQ(fake_.commandLines().back(), "page2 17");
    std::vector<unsigned char> flash(FirmwareImage::kSize);
    fake_.flash(flash.data());
    EXPECT_TRUE(std::equal(block.begin(), block.end(), flash.begin() + 0x2200));
}

TEST_F(BootloaderTest, DrainDiscardsEverythingWaitingAfterItsPause) {
    openLink();
    // The first byte counts the five stream bytes after it, so there is input to discard.
    const std::vector<unsigned char> report{5, 1, 2, 3, 4, 5};
    fake_.injectInput(report.data(), report.size());
    bootloader_.DrainHidInput();
    EXPECT_EQ(link_.HidBytesWaiting(), 0);
    EXPECT_EQ(time_.sleeps(), (std::vector<std::int64_t>{1000}));
    link_.CloseHidLink();
}

// A text of nullopt means that its hook must not be called, as when the device leaves that query
// unanswered.
struct VersionCase {
    const char* name;
    const char* faults;
    const char* firmwareId;
    std::optional<std::string> bootloaderText;
    std::optional<std::string> versionText;
};

class ReadVersion : public BootloaderTest, public ::testing::WithParamInterface<VersionCase> {};

// A missing answer does not change the result: both queries still go out, in this order, and Done
// comes back. The bootloader text is also logged but the firmware text is not, so the log stays
// empty when the bootloader does not answer.
TEST_P(ReadVersion, FillsTheFieldsThatWereAnswered) {
    const VersionCase& c = GetParam();
    configure({{"TARVO_FAKEHID_FAULTS", c.faults},
               {"TARVO_FAKEHID_BOOT_ID", "BOOT 1.0"},
               {"TARVO_FAKEHID_FW_ID", c.firmwareId}});
    findBootloader();
    EXPECT_EQ(bootloader_.ReadBootloaderVersion(), LinkResult::Done);
    EXPECT_EQ(window_.bootloaderText, c.bootloaderText);
    EXPECT_EQ(window_.versionText, c.versionText);
    const std::vector<std::string> logged =
        c.bootloaderText ? std::vector<std::string>{*c.bootloaderText} : std::vector<std::string>{};
    EXPECT_EQ(window_.log, logged);
    EXPECT_EQ(fake_.commandLines(), (std::vector<std::string>{"boot-id", "firmware-id"}));
    EXPECT_FALSE(link_.IsOpen());
}

// The firmware text comes out 16 characters wide, so the 14 of "Tarvo FW v3.21" gain two spaces.
// In the control-byte case 0x01, 0x1F and 0x80 turn into spaces while 0x7F stays, and ten more
// spaces fill the six bytes up to 16. The input literal is split after 0x1F because the hex escape
// would otherwise take the following 2 as another digit.
INSTANTIATE_TEST_SUITE_P(Cases, ReadVersion,
                         ::testing::Values(VersionCase{"BothAnswered", "", "Tarvo FW v3.21",
                                                       "BOOT 1.0", "Tarvo FW v3.21  "},
                                           VersionCase{"ControlBytesBecomeSpaces", "",
                                                       "v\x01\x1f"
                                                       "2\x7f\x80",
                                                       "BOOT 1.0",
                                                       "v  2\x7f"
                                                       "           "},
                                           VersionCase{"NoFirmwareAnswer", "no-firmware-id",
                                                       "Tarvo FW v3.21", "BOOT 1.0", std::nullopt},
                                           VersionCase{"NoBootloaderAnswer", "no-boot-id",
                                                       "Tarvo FW v3.21", std::nullopt,
                                                       "Tarvo FW v3.21  "}),
                         [](const auto& info) { return std::string(info.param.name); });

// The discovery still succeeds under this fault because it lists the device without opening it.
// Both operations then fail at opening the link, before a command is sent.
TEST_F(BootloaderTest, OperationsFailWhenTheLinkCannotOpen) {
    configure({{"TARVO_FAKEHID_FAULTS", "open-fail"}});
    findBootloader();
    EXPECT_EQ(bootloader_.ReadBootloaderVersion(), LinkResult::NotOpened);
    EXPECT_EQ(bootloader_.RebootFromBootloader(), LinkResult::NotOpened);
    EXPECT_FALSE(window_.bootloaderText.has_value());
    EXPECT_TRUE(fake_.commandLines().empty());
}

TEST_F(BootloaderTest, RebootSendsLeaveAndClosesTheLink) {
    findBootloader();
    EXPECT_EQ(bootloader_.RebootFromBootloader(), LinkResult::Done);
    EXPECT_EQ(fake_.commandLines(), (std::vector<std::string>{"leave"}));
    // Pins the order of the waits, 10 and then 100. The library is unbound afterwards as well, so
    // a later operation starts by binding it again.
    EXPECT_EQ(time_.sleeps(), (std::vector<std::int64_t>{10, 100}));
    EXPECT_FALSE(link_.IsBound());
}

} // namespace
} // namespace tarvo::test
