// The start-up: a file from the command line, and the timer's identification
// and unattended download.

#include "tests/loader/app/SessionFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

// Checks the two halves of a start: Start takes the arguments, opens a single file and returns
// whether the timer is to run; StartupTimer then identifies the keypad, downloads the file if one
// was read, and may close the window. StartWith covers the first half with a table.
// UnattendedStart runs both against the scripted keypad and shows when the window closes: after a
// download that succeeded without a warning. Start has to come first, because the timer acts on
// the file and the decision it left behind.
enum class StartFile { None, GoodHex, GoodUpgrade };

// A file that cannot be read still gets its type from the extension, so fileType may be set while
// loaded is false. The timer field is the expected result of Start.
struct StartCase {
    const char* name;
    std::vector<const char*> files; // the arguments, as file names in the test folder
    StartFile content;              // what the first file holds
    const char* log;
    int fileType;
    bool loaded;
    bool timer;
    const char* typeBox; // nullptr: not set
};

class StartWith : public SessionTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartWith, TakesTheOneArgumentAndDecidesOnTheTimer) {
    const StartCase& c = GetParam();
    std::vector<std::string> args;
    for (const char* name : c.files)
        args.push_back(files_.file(name));
    // Only the first name gets a file, and front() needs one to be there, so a row without
    // arguments must keep StartFile::None.
    if (c.content == StartFile::GoodHex)
        writeFile(c.files.front(), HexText(UserImage(24)));
    if (c.content == StartFile::GoodUpgrade)
        writeFile(c.files.front(), UpgradeText(0x21));

    EXPECT_EQ(session().Start(args), c.timer);
    // "<path>" in the expected log stands for the file's path.
    std::string log = c.log;
    if (const auto at = log.find("<path>"); at != std::string::npos)
        log.replace(at, 6, args.front());
    EXPECT_EQ(view_.log, log);
    EXPECT_EQ(session().FileType(), c.fileType);
    EXPECT_EQ(session().FileLoaded(), c.loaded);
    // A single argument is shown even when its type is refused or the file is missing. The other
    // branch asks with contains, because indexing would add the very entry that should be absent.
    if (args.size() == 1) {
        EXPECT_EQ(view_.file[FileBox::FileName], args.front());
    } else {
        EXPECT_FALSE(view_.file.contains(FileBox::FileName));
    }
    if (c.typeBox != nullptr) {
        EXPECT_EQ(view_.file[FileBox::FileType], c.typeBox);
    } else {
        EXPECT_FALSE(view_.file.contains(FileBox::FileType));
    }
    // The macro folder must exist after a start with no usable file as well.
    EXPECT_TRUE(std::filesystem::is_directory(session().Folder().macroFilesFolder()));
}

// Two arguments count as none: nothing is opened or logged, and the timer still runs. Only a
// refused type holds the timer back; a missing file does not. The type texts differ slightly from
// those of the Open command ("Definition" here, "Definitions" there), so the two tables cannot
// share them. The non-ASCII name mixes a UTF-8 letter with a lone byte 0xE9, which is not valid
// UTF-8, and must reach the file name box unchanged.
INSTANTIATE_TEST_SUITE_P(
    Arguments, StartWith,
    ::testing::Values(
        StartCase{"NoArgument", {}, StartFile::None, "", 0, false, true, nullptr},
        StartCase{"HexInCapitals",
                  {"pad.HEX"},
                  StartFile::GoodHex,
                  "Open data file (from command line):\r\n...File read successfully.",
                  1,
                  true,
                  true,
                  "User Custom Key Definition (.HEX)"},
        StartCase{"NonAsciiName",
                  {"Tastenblock \xC3\xBC \xE9.hex"},
                  StartFile::GoodHex,
                  "Open data file (from command line):\r\n...File read successfully.",
                  1,
                  true,
                  true,
                  "User Custom Key Definition (.HEX)"},
        StartCase{"HexThatFails",
                  {"gone.hex"},
                  StartFile::None,
                  "Open data file (from command line):\r\n***File read FAILED!"
                  "\r\n        <path>: No such file or directory.",
                  1,
                  false,
                  true,
                  "User Custom Key Definition (.HEX)"},
        StartCase{"Upgrade",
                  {"fw.upg"},
                  StartFile::GoodUpgrade,
                  "Open data file (from command line):\r\n...Tarvo test firmware\r\n"
                  "\r\n...File read successfully.",
                  4,
                  true,
                  true,
                  "Device Firmware Upgrade(.UPG)"},
        StartCase{"UpgradeThatFails",
                  {"gone.upg"},
                  StartFile::None,
                  "Open data file (from command line):\r\n...File read FAILED!"
                  "\r\n        <path>: No such file or directory.",
                  4,
                  false,
                  true,
                  "Device Firmware Upgrade(.UPG)"},
        StartCase{"DefinitionFile",
                  {"pad.ckd"},
                  StartFile::None,
                  "Open data file (from command line):"
                  "\r\n... ERROR: INVALID FILE TYPE! *** Use HEX, UPG or CKD ***\r\n",
                  0,
                  false,
                  false,
                  nullptr},
        StartCase{
            "TwoArguments", {"a.hex", "b.hex"}, StartFile::None, "", 0, false, true, nullptr}),
    [](const auto& info) { return info.param.name; });

class UnattendedStart : public SessionTest {
  protected:
    // Writes the COM3 settings that the timer's identification reads, and a 24-key file as the
    // usual argument.
    void SetUp() override {
        SessionTest::SetUp();
        writeSettings(3);
        image_ = UserImage(24);
        hexPath_ = writeFile("pad.hex", HexText(image_));
    }

    // Taking the smaller of count and size keeps the start iterator inside the list when there
    // were fewer pauses. For example, the last 2 of 5, 10, 1000 are 10, 1000. Both iterators come
    // from the one local copy.
    std::vector<std::int64_t> lastSleeps(std::size_t count) const {
        const std::vector<std::int64_t> all = time_.sleeps();
        return {all.end() - static_cast<std::ptrdiff_t>(std::min(count, all.size())), all.end()};
    }

    Bytes image_;
    std::string hexPath_;
};

TEST_F(UnattendedStart, PingsDownloadsAndClosesASecondLater) {
    ASSERT_TRUE(session().Start({hexPath_}));
    EXPECT_EQ(session().StartupTimer(), CommandOutcome::Succeeded);

    // The identification has to come before the download, which relies on its results.
    EXPECT_EQ(keypad_.commands.front(), (Bytes{0x40, 0x45, 0x00})) << "the ping comes first";
    EXPECT_TRUE(received(image_));
    EXPECT_TRUE(session().DownloadDone());
    // The download's lines follow those of the file and the identification.
    EXPECT_EQ(view_.log, "Open data file (from command line):\r\n...File read successfully."
                         "\r\nReading TarvoLoad.ini:"
                         "\r\n INI   : Found port setting (COM3, Baud=9600)."
                         "\r\nChecking for Keypad on COM port:"
                         "\r\n Serial: Contacting device. SUCCESS."
                         "\r\n Serial: Getting version information. SUCCESS."
                         "\r\nDownloading USER HEX file:\r\n...USER Download SUCCESS!"
                         "\r\n\r\nClick \"Port Setup->Ping Keypad\" to refresh data fields.");
    EXPECT_EQ(view_.closes, 1);
    // The keypad's reboot pause, the pause after the download, the one before closing.
    EXPECT_EQ(lastSleeps(4), (std::vector<std::int64_t>{10, 1000, 1000, 1000}));
    // Busy goes on and off twice and must end off, or the window would stay blocked.
    EXPECT_EQ(view_.busy, (std::vector<bool>{true, false, true, false}));
}

TEST_F(UnattendedStart, CommandLineModeLeavesOutTheWindowsPauses) {
    // Must be set before the first call to session(), which passes the mode to the session it
    // creates; a later change would have no effect.
    commandLineMode_ = true;
    ASSERT_TRUE(session().Start({hexPath_}));
    EXPECT_EQ(session().StartupTimer(), CommandOutcome::Succeeded);
    EXPECT_TRUE(received(image_));
    EXPECT_EQ(view_.closes, 1);
    // The normal run ends in 10, 1000, 1000, 1000. Here the last two pauses, after the download
    // and before closing, are gone, while the keypad still gets its time to reboot.
    EXPECT_EQ(lastSleeps(2), (std::vector<std::int64_t>{10, 1000}));
}

// Done and warned are both true here, so success alone is not enough to close the window.
TEST_F(UnattendedStart, ASuccessWithAWarningLeavesTheWindowOpen) {
    // The keypad takes 24 keys; the warning stays in view.
    image_ = UserImage(48);
    ASSERT_TRUE(session().Start({writeFile("pad48.hex", HexText(image_))}));
    EXPECT_EQ(session().StartupTimer(), CommandOutcome::Succeeded);
    EXPECT_TRUE(session().DownloadDone());
    EXPECT_TRUE(session().DownloadWarned());
    EXPECT_NE(view_.log.find("\r\nIMPORTANT: Keypad will only accept first 24 keys of file!"),
              std::string::npos);
    EXPECT_EQ(view_.closes, 0);
}

// The timer is called although Start said no, to show that it then fails without touching the
// port.
TEST_F(UnattendedStart, AFileOfAnotherTypeStartsNoIdentification) {
    EXPECT_FALSE(session().Start({writeFile("pad.ckd", "x")}));
    EXPECT_EQ(session().StartupTimer(), CommandOutcome::Failed);
    EXPECT_TRUE(line_.Writes().empty());
    EXPECT_EQ(view_.closes, 0);
}

// Start allows the timer because the type is known, and the keypad is identified. The download is
// then left out without a message box, where the Download command would show NoKeyData.
TEST_F(UnattendedStart, AFileThatFailsToReadIsNotDownloadedButThePingRuns) {
    ASSERT_TRUE(session().Start({files_.file("gone.hex")}));
    EXPECT_EQ(session().StartupTimer(), CommandOutcome::Failed);
    EXPECT_FALSE(line_.Writes().empty());
    EXPECT_TRUE(view_.boxes.empty());
    EXPECT_TRUE(view_.log.ends_with("Serial: Getting version information. SUCCESS."));
    EXPECT_TRUE(keypad_.image.empty());
    EXPECT_EQ(view_.closes, 0);
}

TEST_F(UnattendedStart, AFailedDownloadLeavesTheWindowOpen) {
    // Spoils one echo during the download. The ping before it is not affected, as the log ends
    // with the download's error 20.
    keypad_.echoFaults[5] = 0x00;
    ASSERT_TRUE(session().Start({hexPath_}));
    EXPECT_EQ(session().StartupTimer(), CommandOutcome::Failed);
    EXPECT_TRUE(view_.log.ends_with("\r\n...USER Download FAIL! Error # : 20"));
    EXPECT_FALSE(session().DownloadDone());
    EXPECT_EQ(view_.closes, 0);
}

// With no file the identification alone decides the outcome, and the missing file brings up no
// message box.
TEST_F(UnattendedStart, WithoutAFileOnlyIdentifiesAndRunsOnce) {
    ASSERT_TRUE(session().Start({}));
    EXPECT_EQ(session().StartupTimer(), CommandOutcome::Succeeded);
    EXPECT_EQ(view_.log, "\r\nReading TarvoLoad.ini:"
                         "\r\n INI   : Found port setting (COM3, Baud=9600)."
                         "\r\nChecking for Keypad on COM port:"
                         "\r\n Serial: Contacting device. SUCCESS."
                         "\r\n Serial: Getting version information. SUCCESS.");
    EXPECT_TRUE(view_.boxes.empty());
    // The first run has already written its ping, so the count is compared instead of expecting an
    // empty list. The second call must fail and add no writes.
    const std::size_t writes = line_.Writes().size();
    EXPECT_EQ(session().StartupTimer(), CommandOutcome::Failed);
    EXPECT_EQ(line_.Writes().size(), writes);
    EXPECT_EQ(view_.closes, 0);
}

} // namespace
} // namespace tarvo::test
