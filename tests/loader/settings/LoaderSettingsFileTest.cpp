/*
 * Tests the reading and writing of the port settings file on real files, each test in a temporary
 * folder of its own. The read tests put a file in place, call ReadSettings and compare the whole
 * record; the write tests call WriteSettings and compare the file byte for byte. Further groups
 * cover files that cannot be read, a write that runs out of room, and a read followed by a write.
 * Records are compared with the operator== of PortSettingsPrinting.h, so a new field of
 * PortSettings goes unchecked here until it is added there.
 */
#include "loader/settings/LoaderSettingsFile.h"

#include "common/IniFile.h"
#include "tests/loader/settings/PortSettingsPrinting.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace tarvo {
namespace {

// The record expected when a key is absent. The fields stand in the order port, speed, data bits,
// stop bits, parity, download delay, and port 0 means that no port is set.
constexpr PortSettings kDefaults{0, 9600, 8, kOneStopBit, kParityNone, 0};

// Starts from the defaults, so that a case names just the fields in which it differs. The
// parameter is a plain function pointer, which a lambda converts to only when it captures nothing.
PortSettings With(void (*change)(PortSettings&)) {
    PortSettings s = kDefaults;
    change(s);
    return s;
}

// Puts the key lines under the section header that the settings are read from. The caller ends
// each line with its own CRLF.
std::string Section(const std::string& lines) {
    return "[Com Port Configuration]\r\n" + lines;
}

struct ReadCase {
    // Becomes part of the test's name, so it must be unique in the table and hold nothing but
    // letters, digits and underscores.
    const char* name;
    std::optional<std::string> file; // none: no settings file at all
    PortSettings expected;
};

class ReadSettingsTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadSettingsTest, GivesDefaultsAndCorrections) {
    const ReadCase& c = GetParam();
    test::TempFolder folder;
    const std::string path = folder.file("TarvoLoad.ini");
    // An empty optional leaves the path without a file, which is a different case from an empty
    // file or one without the section.
    if (c.file)
        folder.write("TarvoLoad.ini", *c.file);

    // Every field is overwritten, whatever the record held before.
    PortSettings settings{99, 1, 1, 1, 1, 1};
    ReadSettings(path, settings);
    EXPECT_EQ(settings, c.expected);
}

// A bad value does not always fall back to the default. A port above 255 becomes 1, so 256 and 300
// both give 1, while 255 is kept and text such as "3x" gives the default 0. Data bits go to the
// nearer limit: 5 becomes 7 and 9 becomes 8. A speed outside the known ones, such as 14400, gives
// 9600.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReadSettingsTest,
    ::testing::Values(
        ReadCase{"NoFile", std::nullopt, kDefaults},
        ReadCase{"OtherSectionOnly", "[Other]\r\nComPort=5\r\nBaudRate=19200\r\n", kDefaults},
        ReadCase{"AllKeysValid",
                 Section("ComPort=12\r\nBaudRate=115200\r\nDataBits=7\r\nStopBits=2\r\n"
                         "Parity=Mark\r\nDownloadDelay=20\r\n"),
                 PortSettings{12, 115200, 7, kTwoStopBits, kParityMark, 20}},
        ReadCase{"ComPort300", Section("ComPort=300\r\n"),
                 With([](PortSettings& s) { s.ComPort = 1; })},
        ReadCase{"ComPort256", Section("ComPort=256\r\n"),
                 With([](PortSettings& s) { s.ComPort = 1; })},
        ReadCase{"ComPort17", Section("ComPort=17\r\n"),
                 With([](PortSettings& s) { s.ComPort = 17; })},
        ReadCase{"ComPort255", Section("ComPort=255\r\n"),
                 With([](PortSettings& s) { s.ComPort = 255; })},
        ReadCase{"ComPortNotANumber", Section("ComPort=3x\r\n"), kDefaults},
        ReadCase{"BaudRate14400", Section("BaudRate=14400\r\n"), kDefaults},
        ReadCase{"BaudRate1200", Section("BaudRate=1200\r\n"),
                 With([](PortSettings& s) { s.BaudRate = 1200; })},
        ReadCase{"DataBits5", Section("DataBits=5\r\n"),
                 With([](PortSettings& s) { s.DataBits = 7; })},
        ReadCase{"DataBits9", Section("DataBits=9\r\n"), kDefaults},
        ReadCase{"StopBits0", Section("StopBits=0\r\n"), kDefaults},
        ReadCase{"StopBits1", Section("StopBits=1\r\n"), kDefaults},
        ReadCase{"StopBits2", Section("StopBits=2\r\n"),
                 With([](PortSettings& s) { s.StopBits = kTwoStopBits; })},
        ReadCase{"StopBits3", Section("StopBits=3\r\n"), kDefaults},
        ReadCase{"ParityLowerCase", Section("Parity=even\r\n"),
                 With([](PortSettings& s) { s.Parity = kParityEven; })},
        ReadCase{"ParityUpperCase", Section("Parity=SPACE\r\n"),
                 With([](PortSettings& s) { s.Parity = kParitySpace; })},
        ReadCase{"ParityUnknown", Section("Parity=bogus\r\n"), kDefaults},
        ReadCase{"DownloadDelay50", Section("DownloadDelay=50\r\n"),
                 With([](PortSettings& s) { s.DownloadDelay = 50; })},
        ReadCase{"KeyNamesIgnoreCase", Section("comport=4\r\nBAUDRATE=2400\r\n"),
                 With([](PortSettings& s) {
                     s.ComPort = 4;
                     s.BaudRate = 2400;
                 })}),
    [](const auto& info) { return std::string(info.param.name); });

// The letter for ComType is an argument of its own and not part of the record. It is written
// between the port and the speed.
TEST(WriteSettings, NewFileGetsTheSixKeysInOrderWithCrlfLines) {
    test::TempFolder folder;
    const std::string path = folder.file("TarvoLoad.ini");

    ASSERT_TRUE(WriteSettings(path, {3, 9600, 8, kOneStopBit, kParityNone, 0}, 'u').ok());
    EXPECT_EQ(test::readBytes(path), "[Com Port Configuration]\r\n"
                                     "ComPort=3\r\n"
                                     "ComType=u\r\n"
                                     "BaudRate=9600\r\n"
                                     "DataBits=8\r\n"
                                     "StopBits=1\r\n"
                                     "Parity=None\r\n");
}

// A letter of 0 must leave nothing after the equals sign, not a zero byte in the file. The
// record's delay of 50 is not written either: that key is in the file only if it was there before.
TEST(WriteSettings, NoConnectionLetterWritesAnEmptyComTypeAndNeverADownloadDelay) {
    test::TempFolder folder;
    const std::string path = folder.file("TarvoLoad.ini");

    ASSERT_TRUE(WriteSettings(path, {1, 57600, 7, kTwoStopBits, kParityOdd, 50}, 0).ok());
    EXPECT_EQ(test::readBytes(path), "[Com Port Configuration]\r\n"
                                     "ComPort=1\r\n"
                                     "ComType=\r\n"
                                     "BaudRate=57600\r\n"
                                     "DataBits=7\r\n"
                                     "StopBits=2\r\n"
                                     "Parity=Odd\r\n");
}

// The old file holds what a careless rewrite would spoil: a ComPort key in another section, blanks
// around equals signs, an unknown key and a last line without a line end. Parity stands before
// ComPort here and must stay there. The four missing keys go in after ComPort=2, ahead of the
// blank line that ends the section.
TEST(WriteSettings, ReplacesOnlyItsOwnKeysAndKeepsEveryOtherByte) {
    test::TempFolder folder;
    const std::string before = "; written by hand\r\n"
                               "[Editor]\r\n"
                               "ComPort = 9 \r\n"
                               "\r\n"
                               "[Com Port Configuration]\r\n"
                               "DownloadDelay = 20\r\n"
                               "Parity=bogus\r\n"
                               "Extra=  kept as is\r\n"
                               "ComPort=2\r\n"
                               "\r\n"
                               "[Later]\r\n"
                               "x=1";
    const std::string path = folder.write("TarvoLoad.ini", before);

    ASSERT_TRUE(WriteSettings(path, {4, 19200, 8, kOneStopBit, kParityEven, 20}, 'R').ok());
    // Existing keys change in place; new ones follow the section's last key line.
    EXPECT_EQ(test::readBytes(path), "; written by hand\r\n"
                                     "[Editor]\r\n"
                                     "ComPort = 9 \r\n"
                                     "\r\n"
                                     "[Com Port Configuration]\r\n"
                                     "DownloadDelay = 20\r\n"
                                     "Parity=Even\r\n"
                                     "Extra=  kept as is\r\n"
                                     "ComPort=4\r\n"
                                     "ComType=R\r\n"
                                     "BaudRate=19200\r\n"
                                     "DataBits=8\r\n"
                                     "StopBits=1\r\n"
                                     "\r\n"
                                     "[Later]\r\n"
                                     "x=1");
}

// A settings file the loader cannot read: it gives the defaults with the reason,
// and is never written over (the user's DownloadDelay and other sections would
// be lost), also by root, for whom permissions are no obstacle.
struct UnreadableCase {
    const char* name;
    // Called with a path at which nothing exists yet, and puts the unreadable thing there.
    std::function<void(const std::string& path)> make;
};

class UnreadableSettings : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableSettings, GiveDefaultsAndAreNotWrittenOver) {
    test::TempFolder folder;
    const std::string path = folder.file("TarvoLoad.ini");
    GetParam().make(path);
    // Asks for the type of the entry itself without opening it. Opening a named pipe for reading
    // can wait forever for a writer.
    const auto before = std::filesystem::symlink_status(path).type();
    // A pipe or a folder has no file size to compare, so 0 stands for "not a regular file" and
    // turns off the size check at the end.
    const std::uintmax_t size =
        std::filesystem::is_regular_file(path) ? std::filesystem::file_size(path) : 0;

    // Each field differs from its default, so a failed read that left the record untouched would
    // be noticed.
    PortSettings settings{5, 1200, 7, kTwoStopBits, kParityOdd, 9};
    const std::string error = ReadSettings(path, settings);
    EXPECT_EQ(settings, kDefaults);
    // The reason after the prefix depends on the kind of entry, so it is not compared.
    EXPECT_TRUE(error.starts_with("Unable to read " + path + ": ")) << error;

    const Result written = WriteSettings(path, {3, 9600, 8, kOneStopBit, kParityNone, 0}, 'u');
    EXPECT_FALSE(written.ok());
    EXPECT_NE(written.error().find(path), std::string::npos) << written.error();
    // Catches a write that puts a regular file in the place of the pipe or folder, as renaming a
    // finished temporary file over it could do.
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), before);
    if (size != 0) {
        EXPECT_EQ(std::filesystem::file_size(path), size);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSettings,
    ::testing::Values(UnreadableCase{"NamedPipe",
                                     [](const std::string& path) {
                                         // A failed ASSERT returns from this lambda only. The test
                                         // itself carries on and reports its own failures as well.
                                         ASSERT_EQ(tarvo::test::MakeNamedPipe(path), 0);
                                     }},
                      UnreadableCase{
                          "Folder",
                          [](const std::string& path) { std::filesystem::create_directory(path); }},
                      UnreadableCase{"FarTooLarge",
                                     [](const std::string& path) {
                                         test::writeBytes(path, Section("DownloadDelay=20\r\n"));
                                         // Grows the small file to one byte over the limit; the
                                         // added bytes are zeros. The start is still a valid
                                         // section, so a reader that took just the first part
                                         // would return a delay of 20 instead of the default 0.
                                         std::filesystem::resize_file(path,
                                                                      IniFile::kMaxFileBytes + 1);
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WriteSettings, AFullDiskFailsAndLeavesTheFileAsItWas) {
    TARVO_NEEDS_FILE_SIZE_LIMIT();
    test::TempFolder folder;
    const std::string before = Section("ComPort=2\r\nDownloadDelay=20\r\n");
    const std::string path = folder.write("TarvoLoad.ini", before);

    // The limit exists only while the lambda runs, so it is lifted again before the checks read
    // the file and print messages. The section header with its CRLF already takes 26 bytes, more
    // than the 16 allowed, so the new contents cannot be written in full.
    const Result written = [&] {
        const test::FileSizeLimit full(16);
        return WriteSettings(path, {3, 9600, 8, kOneStopBit, kParityNone, 0}, 'u');
    }();
    EXPECT_FALSE(written.ok());
    EXPECT_TRUE(written.error().starts_with("Unable to write to " + path + ": "))
        << written.error();
    EXPECT_EQ(test::readBytes(path), before);
    // Counts the folder's entries; the {} is the end iterator. The one entry expected is the
    // settings file itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
        << "no temporary file is left behind";
}

struct RoundTripCase {
    const char* name;
    const char* stored;  // the key line as found in the file
    const char* written; // the same key's line after reading and writing back
};

class SettingsRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// The file holds a single key, and the write adds the others. This shows that a corrected value
// reaches the file and does not just live in the record.
TEST_P(SettingsRoundTripTest, CorrectedValueIsWrittenBack) {
    const RoundTripCase& c = GetParam();
    test::TempFolder folder;
    const std::string path = folder.write("TarvoLoad.ini", Section(std::string(c.stored) + "\r\n"));

    PortSettings settings;
    // An empty string means that the file was read. A value that had to be corrected is not
    // reported as an error.
    EXPECT_EQ(ReadSettings(path, settings), "");
    ASSERT_TRUE(WriteSettings(path, settings, 0).ok());
    const std::string after = test::readBytes(path);
    // The CRLF on both sides makes the match a whole line. Without the one behind, "ComPort=1"
    // would also be found in "ComPort=12". The one in front is there because the section header
    // comes first.
    EXPECT_NE(after.find(std::string("\r\n") + c.written + "\r\n"), std::string::npos) << after;
}

// DownloadDelay is not among the keys that WriteSettings writes. Its line survives because the
// write leaves other lines as they are.
INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsRoundTripTest,
    ::testing::Values(RoundTripCase{"StopBits0", "StopBits=0", "StopBits=1"},
                      RoundTripCase{"StopBits1", "StopBits=1", "StopBits=1"},
                      RoundTripCase{"StopBits2", "StopBits=2", "StopBits=2"},
                      RoundTripCase{"StopBits3", "StopBits=3", "StopBits=1"},
                      RoundTripCase{"ParityLowerCase", "Parity=even", "Parity=Even"},
                      RoundTripCase{"ParityUnknown", "Parity=bogus", "Parity=None"},
                      RoundTripCase{"ComPort300", "ComPort=300", "ComPort=1"},
                      RoundTripCase{"BaudRate14400", "BaudRate=14400", "BaudRate=9600"},
                      RoundTripCase{"DataBits5", "DataBits=5", "DataBits=7"},
                      RoundTripCase{"DownloadDelayKept", "DownloadDelay=50", "DownloadDelay=50"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParityWord, NamesTheFiveCodesAndFallsBackToNone) {
    EXPECT_EQ(ParityWord(kParityNone), "None");
    EXPECT_EQ(ParityWord(kParityOdd), "Odd");
    EXPECT_EQ(ParityWord(kParityEven), "Even");
    EXPECT_EQ(ParityWord(kParityMark), "Mark");
    EXPECT_EQ(ParityWord(kParitySpace), "Space");
    // Numbers outside the five codes, above or below, give a usable word and not an empty one.
    EXPECT_EQ(ParityWord(5), "None");
    EXPECT_EQ(ParityWord(-1), "None");
}

} // namespace
} // namespace tarvo
