// Open File and the download of user data.

#include "loader/app/LoaderBoxes.h"
#include "tests/loader/app/SessionFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

// Runs the session's Open and Download commands against a scripted keypad and compares what
// reaches the view and the serial line. Open comes first, as it sets the file type and key count
// that Download works from; the keypad's side is filled in by hand with identifyAs instead of a
// ping. Several tests put a known text in the log beforehand, which shows that Open replaces the
// log while Download adds to it. A refused download is recognised by its message box and, with a
// file open, by a serial line without writes.
const std::string kDownloadSuccess =
    "\r\nDownloading USER HEX file:\r\n...USER Download SUCCESS!"
    "\r\n\r\nClick \"Port Setup->Ping Keypad\" to refresh data fields.";

using OpenTest = SessionTest;

// The view records the request when Open asks it for a file. ASSERT guards the next line, since
// reading an empty optional would be undefined.
TEST_F(OpenTest, AsksForAUserOrFirmwareFileInTheMacroFolder) {
    open(writeFile("pad.hex", HexText(UserImage(24))));
    ASSERT_TRUE(view_.openRequest);
    const FileDialogRequest& request = *view_.openRequest;
    EXPECT_EQ(request.title, "Open Ostrel Data File");
    EXPECT_EQ(request.filters,
              (std::vector<FileFilter>{{"All keypad files (*.hex *.upg)", "*.hex *.upg"},
                                       {"Keypad USER Files (*.hex)", "*.hex"},
                                       {"Firmware Upgrade (*.upg)", "*.upg"}}));
    // Filters count from 1 here, so 1 is the first entry.
    EXPECT_EQ(request.filterIndex, 1) << "both kinds shown at first";
    EXPECT_EQ(request.folder, session().Folder().macroFilesFolder());
    EXPECT_EQ(request.defaultExtension, "hex");
}

enum class Content { None, Hex30, HexCut, HexLineFeeds, Upgrade21, Garbage };

// For user data, keyCount also carries the failure: -1 when the file could not be opened, -2 when
// it ended inside a record. The other rows expect 0, failed or not.
struct OpenCase {
    const char* name;
    const char* file;
    Content content;
    CommandOutcome outcome;
    const char* log;
    int fileType;
    int keyCount;
    const char* typeBox;
};

class OpenFile : public SessionTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenFile, ReadsByExtension) {
    const OpenCase& c = GetParam();
    const std::string path = files_.file(c.file);
    if (c.content == Content::Hex30)
        writeFile(c.file, HexText(UserImage(30)));
    // At six characters a byte this keeps 6 * (28 + 160 + 3) = 1146 characters: 28 bytes ahead of
    // the key records, 20 whole records of 8 bytes, and 3 bytes more. That makes 191 lines, the
    // number in the expected message.
    if (c.content == Content::HexCut) // ends three bytes into the record of key 20
        writeFile(c.file, HexText(UserImage(24)).substr(0, 6 * (28 + 8 * 20 + 3)));
    // Leaves bare line feeds as line ends; the reader must still find all 48 keys.
    if (c.content == Content::HexLineFeeds) {
        std::string text = HexText(UserImage(48));
        std::erase(text, '\r');
        writeFile(c.file, text);
    }
    // Version byte 0x21 appears in the log as 2.1x: high digit 2, low digit 1.
    if (c.content == Content::Upgrade21)
        writeFile(c.file, UpgradeText(0x21));
    if (c.content == Content::Garbage)
        writeFile(c.file, "garbage\r\n");
    // The expected logs do not contain this text, so Open has to drop it.
    view_.log = "old";

    EXPECT_EQ(open(path), c.outcome);
    // "<path>" in the expected log stands for the file's path.
    std::string log = c.log;
    if (const auto at = log.find("<path>"); at != std::string::npos)
        log.replace(at, 6, path);
    EXPECT_EQ(view_.log, log);
    // The type follows the extension, not the reading: gone.hex expects 1 and gone.upg 4, though
    // neither file exists.
    EXPECT_EQ(session().FileType(), c.fileType);
    EXPECT_EQ(session().KeyCount(), c.keyCount);
    EXPECT_EQ(view_.file[FileBox::FileName], path);
    // Indexing adds an empty text for a box that was not set, so an expected "" fits both a
    // cleared box and an untouched one.
    EXPECT_EQ(view_.file[FileBox::FileType], c.typeBox);
}

// Case does not matter in the extension (pad.Hex, fw.UPG), but the dot does: a file named just hex
// is refused. The non-ASCII name is split into several literals because a hex escape takes in all
// hex digits after it, and the b and e of the next word are such digits. The name field becomes
// part of the test's name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenFile,
    ::testing::Values(
        OpenCase{"UserData", "pad.Hex", Content::Hex30, CommandOutcome::Succeeded,
                 "Open data file:\r\n...File read successfully (30 keys).", 1, 30,
                 "User Custom Key Definitions (.HEX)"},
        OpenCase{"NonAsciiName",
                 "\xC3\x9C"
                 "bersicht p\xC3\xA4"
                 "d.hex",
                 Content::Hex30, CommandOutcome::Succeeded,
                 "Open data file:\r\n...File read successfully (30 keys).", 1, 30,
                 "User Custom Key Definitions (.HEX)"},
        OpenCase{"UserDataCut", "cut.hex", Content::HexCut, CommandOutcome::Failed,
                 "Open data file:\r\n...File read failed.\r\n        <path>: it ends inside a "
                 "record (line 191): the file was cut short.",
                 1, -2, "User Custom Key Definitions (.HEX)"},
        OpenCase{"UserDataWithLineFeeds", "lf.hex", Content::HexLineFeeds,
                 CommandOutcome::Succeeded,
                 "Open data file:\r\n...File read successfully (48 keys).", 1, 48,
                 "User Custom Key Definitions (.HEX)"},
        OpenCase{"UserDataMissing", "gone.hex", Content::None, CommandOutcome::Failed,
                 "Open data file:\r\n...File read failed.\r\n        <path>: No such file or "
                 "directory.",
                 1, -1, "User Custom Key Definitions (.HEX)"},
        OpenCase{"Firmware", "fw.UPG", Content::Upgrade21, CommandOutcome::Succeeded,
                 "Open data file:\r\n...Tarvo test firmware\r\n...File read successfully. New "
                 "version will be: 2.1x.",
                 4, 0, "Device Firmware Upgrade (.UPG)"},
        OpenCase{"FirmwareMissing", "gone.upg", Content::None, CommandOutcome::Failed,
                 "Open data file:\r\n...File read failed.\r\n        <path>: No such file or "
                 "directory.",
                 4, 0, "Device Firmware Upgrade (.UPG)"},
        OpenCase{"Definition", "pad.ckd", Content::Garbage, CommandOutcome::Failed,
                 "Open data file:\r\nINVALID FILE TYPE.", 0, 0, ""},
        OpenCase{"NoExtension", "hex", Content::Garbage, CommandOutcome::Failed,
                 "Open data file:\r\nINVALID FILE TYPE.", 0, 0, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(OpenTest, CancelKeepsTheFileOpenedBefore) {
    ASSERT_EQ(open(writeFile("pad.hex", HexText(UserImage(24)))), CommandOutcome::Succeeded);
    // An empty choice means Cancel. The open helper would put a path back in, so Open is called on
    // the session itself.
    view_.fileChoice.reset();
    EXPECT_EQ(session().Open(), CommandOutcome::Cancelled);
    EXPECT_EQ(view_.log, "Open data file:\r\n...Cancelled.");
    EXPECT_EQ(session().FileType(), kUserDataFile);
    EXPECT_EQ(session().KeyCount(), 24);
}

// Unlike Cancel, a refused type gives up the file opened before, so the download that follows ends
// at the NoFile box.
TEST_F(OpenTest, AFileOfAnotherTypeLeavesNoFileOpened) {
    ASSERT_EQ(open(writeFile("pad.hex", HexText(UserImage(24)))), CommandOutcome::Succeeded);
    open(writeFile("pad.txt", "x"));
    EXPECT_EQ(session().FileType(), kNoFile);
    EXPECT_EQ(session().Download(), CommandOutcome::Failed);
    EXPECT_EQ(view_.boxes, std::vector<ShownBox>{Shown(BoxData(LoaderBox::NoFile))});
    EXPECT_TRUE(view_.log.ends_with("\r\nDownload cancelled: no data file specified."));
}

class DownloadTest : public SessionTest {
  protected:
    // The port settings are on disk before the first call to session() creates the session.
    void SetUp() override {
        SessionTest::SetUp();
        writeSettings(3);
    }
    // Opens a user data file with these keys and host mode.
    void openImage(int keys, int hostMode = 0) {
        image_ = UserImage(keys, hostMode);
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on with a
        // log that lacks "before".
        ASSERT_EQ(open(writeFile("pad.hex", HexText(image_))), CommandOutcome::Succeeded);
        view_.log = "before";
    }
    Bytes image_;
};

TEST_F(DownloadTest, SendsTheImageAndFillsTheProgressBar) {
    identifyAs('u');
    openImage(24);
    view_.progress.clear();

    EXPECT_EQ(session().Download(), CommandOutcome::Succeeded);
    EXPECT_TRUE(received(image_));
    // The download's lines follow what the log held.
    EXPECT_EQ(view_.log, "before" + kDownloadSuccess);
    // The bar takes one step a byte: 28 + 8 * 24 = 220 for 24 keys. RecordingView folds the steps
    // into one entry. At the end maximum and position both become 10, which leaves the bar full.
    EXPECT_EQ(view_.progress,
              (std::vector<std::string>{"pos 0", "max 220", "step x220", "max 10", "pos 10"}));
    EXPECT_TRUE(session().DownloadDone());
    EXPECT_EQ(time_.sleeps().back(), 1000);
    EXPECT_TRUE(view_.boxes.empty());
}

// Layout 1 is a keypad of 24 keys, 2 one of 48, and 0 is unknown. The important field covers the
// too-many-keys warning alone; the test works out the other from the key count.
struct LayoutCase {
    const char* name;
    std::uint8_t keyLayout;
    int keys;
    bool important;
};

class KeyLayout : public DownloadTest, public ::testing::WithParamInterface<LayoutCase> {};

// A file with more keys than the keypad takes gets one warning; a key count
// the editor never writes (a file cut between two key records) another.
TEST_P(KeyLayout, WarnsAboutTheKeysOfTheFile) {
    const LayoutCase& c = GetParam();
    identifyAs('u', 'Y', c.keyLayout);
    openImage(c.keys);
    EXPECT_EQ(session().Download(), CommandOutcome::Succeeded);
    std::string warnings;
    // Both warnings can come together, this one first: 30 keys on a 24-key keypad give both, 48
    // keys only the second.
    if (c.keys != 24 && c.keys != 48)
        warnings +=
            "\r\nIMPORTANT: the file holds " + std::to_string(c.keys) + " keys; it may be cut.";
    if (c.important)
        warnings += "\r\nIMPORTANT: Keypad will only accept first 24 keys of file!";
    EXPECT_EQ(view_.log, "before" + warnings + kDownloadSuccess);
    // Either warning sets the flag, which after an unattended start keeps the window open.
    EXPECT_EQ(session().DownloadWarned(), !warnings.empty());
    EXPECT_TRUE(received(image_)) << "the whole image goes out all the same";
}

// Layout 0 gives no limit to compare with, so 30 keys bring only the warning about the count. Ten
// keys fit a keypad of 48 but still draw it, because just 24 and 48 count as regular.
INSTANTIATE_TEST_SUITE_P(Layouts, KeyLayout,
                         ::testing::Values(LayoutCase{"Keys24File30", 1, 30, true},
                                           LayoutCase{"Keys24File24", 1, 24, false},
                                           LayoutCase{"Keys24File48", 1, 48, true},
                                           LayoutCase{"Keys48File30", 2, 30, false},
                                           LayoutCase{"Keys48File48", 2, 48, false},
                                           LayoutCase{"Keys48File10", 2, 10, false},
                                           LayoutCase{"UnknownFile30", 0, 30, false}),
                         [](const auto& info) { return info.param.name; });

// A cut inside a record stops the download, whereas a cut between two records only lowers the key
// count and brings a warning.
TEST_F(DownloadTest, ACutFileSendsNothing) {
    identifyAs('u');
    // Cut in the middle of a key record.
    const std::string text = HexText(UserImage(48));
    // The text has 6 * (28 + 8 * 48) = 2472 characters, so 1236 + 3 = 1239 remain: 206 whole bytes
    // and half a line. Less the first 28, that is 22 records and 2 bytes of the next.
    open(writeFile("cut.hex", text.substr(0, text.size() / 2 + 3)));
    view_.log = "before";
    EXPECT_EQ(session().Download(), CommandOutcome::Failed);
    EXPECT_EQ(view_.boxes, std::vector<ShownBox>{Shown(BoxData(LoaderBox::NoKeyData))});
    // The refusal comes before the download's first log line.
    EXPECT_EQ(view_.log, "before");
    EXPECT_TRUE(line_.Writes().empty());
}

struct CableCase {
    const char* name;
    int hostMode;
    char letter;
    std::optional<LoaderBox> question;
    MessageAnswer answer;
    bool sent;
};

class CableQuestion : public DownloadTest, public ::testing::WithParamInterface<CableCase> {};

TEST_P(CableQuestion, IsAskedByHostModeAndConnection) {
    const CableCase& c = GetParam();
    identifyAs(c.letter);
    openImage(24, c.hostMode);
    // An unexpected question finds no answer in the queue, which RecordingView reports as a
    // failure and answers with Cancel.
    if (c.question)
        view_.answers = {c.answer};

    EXPECT_EQ(session().Download(), c.sent ? CommandOutcome::Succeeded : CommandOutcome::Cancelled);
    std::vector<ShownBox> expected;
    if (c.question)
        expected.push_back(Shown(BoxData(*c.question)));
    EXPECT_EQ(view_.boxes, expected);
    // The conditional yields a std::string because kDownloadSuccess is one; that is what lets
    // "before" be joined to either branch.
    EXPECT_EQ(view_.log, "before" + (c.sent ? kDownloadSuccess : "\r\n...Cancelled."));
    EXPECT_EQ(received(image_), c.sent);
    EXPECT_EQ(line_.Writes().empty(), !c.sent);
}

constexpr MessageAnswer kOk = MessageAnswer::Ok;
constexpr MessageAnswer kCancel = MessageAnswer::Cancel;

// Host modes 2, 3 and 7 raise their question on the letters R and r, mode 1 on u and D. Pairs that
// agree, such as 1 with R or 3 with u, pass without one, and so does mode 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, CableQuestion,
    ::testing::Values(
        CableCase{"VirtualComOverRs232", 2, 'R', LoaderBox::CableVirtualCom, kOk, true},
        CableCase{"CdcOverRs232Cancelled", 7, 'r', LoaderBox::CableCdc, kCancel, false},
        CableCase{"CdcOverRs232", 7, 'r', LoaderBox::CableCdc, kOk, true},
        CableCase{"HidOverRs232", 3, 'R', LoaderBox::CableHid, kOk, true},
        CableCase{"Rs232OverUsb", 1, 'u', LoaderBox::CableRs232, kOk, true},
        CableCase{"Rs232OverDefaultCdcCancelled", 1, 'D', LoaderBox::CableRs232, kCancel, false},
        CableCase{"Rs232OverRs232", 1, 'R', std::nullopt, kOk, true},
        CableCase{"HidOverUsb", 3, 'u', std::nullopt, kOk, true},
        CableCase{"CdcOverUsb", 7, 'v', std::nullopt, kOk, true},
        CableCase{"NoModeOverRs232", 0, 'r', std::nullopt, kOk, true}),
    [](const auto& info) { return info.param.name; });

// Mode 1 on letter B raises the cable question first, and the refusal follows only after Ok. One
// scripted answer is enough, as the second box just informs.
TEST_F(DownloadTest, TheBootloaderRefusesKeyDataAfterTheCableQuestion) {
    identifyAs('B');
    openImage(24, 1);
    view_.answers = {MessageAnswer::Ok};
    EXPECT_EQ(session().Download(), CommandOutcome::Failed);
    EXPECT_EQ(view_.boxes,
              (std::vector<ShownBox>{Shown(BoxData(LoaderBox::CableRs232)),
                                     Shown(BoxData(LoaderBox::BootloaderRefusesKeyData))}));
    EXPECT_EQ(view_.log, "before");
    EXPECT_TRUE(line_.Writes().empty());
}

// The failed read leaves the user data type with a key count of -1, hence NoKeyData and not
// NoFile.
TEST_F(DownloadTest, AFileThatFailedToReadHasNoKeyData) {
    identifyAs('u');
    open(files_.file("gone.hex"));
    view_.log = "before";
    EXPECT_EQ(session().Download(), CommandOutcome::Failed);
    EXPECT_EQ(view_.boxes, std::vector<ShownBox>{Shown(BoxData(LoaderBox::NoKeyData))});
    EXPECT_EQ(view_.log, "before");
    EXPECT_TRUE(line_.Writes().empty());
}

// The fault receives the line and the keypad as arguments because the table is built before a
// fixture exists.
struct FailureCase {
    const char* name;
    std::function<void(SerialDeviceMemory&, ScriptedKeypad&)> fault;
    const char* log;
    int steps; // progress steps before the failure
};

class DownloadFailure : public DownloadTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DownloadFailure, LogsTheErrorAndLeavesTheBar) {
    identifyAs('u');
    openImage(24);
    GetParam().fault(line_, keypad_);
    view_.progress.clear();

    EXPECT_EQ(session().Download(), CommandOutcome::Failed);
    EXPECT_EQ(view_.log, std::string("before\r\nDownloading USER HEX file:") + GetParam().log);
    // The bar is reset and scaled before the port opens, so these entries are due even in
    // PortNotOpened. The closing "max 10" and "pos 10" must be missing.
    std::vector<std::string> progress{"pos 0", "max 220"};
    // The recorder adds its entry at the first step, so there is no "step x0".
    if (GetParam().steps > 0)
        progress.push_back("step x" + std::to_string(GetParam().steps));
    EXPECT_EQ(view_.progress, progress);
    EXPECT_FALSE(session().DownloadDone());
}

// Fault index 36 counts from 0: bytes 0 to 35 are echoed correctly and give 36 steps. A wrong echo
// ends in error 20, a missing one in error 1, whose text follows the heading without a line break.
INSTANTIATE_TEST_SUITE_P(
    Faults, DownloadFailure,
    ::testing::Values(
        FailureCase{
            "PortNotOpened",
            [](SerialDeviceMemory& line, ScriptedKeypad&) { line.FailOpen("Permission denied"); },
            "\r\n...USER Download FAIL! Error # : -1 Could not open COM port.", 0},
        FailureCase{
            "WrongEcho",
            [](SerialDeviceMemory&, ScriptedKeypad& keypad) { keypad.echoFaults[36] = 0x55; },
            "\r\n...USER Download FAIL! Error # : 20", 36},
        FailureCase{"NoEcho",
                    [](SerialDeviceMemory&, ScriptedKeypad& keypad) {
                        keypad.echoFaults[36] = std::nullopt;
                    },
                    "NV WRITE FAILURE\r\n...USER Download FAIL! Error # : 1", 36}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tarvo::test
