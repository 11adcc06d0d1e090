/*
 * Feeds upgrade files, good and damaged, to the reader and checks its result code, the version,
 * the image bytes and the log. Most contents start from ValidStoredImage, become text through
 * FileOf and are then altered by a small helper, so that a case differs from a valid file in a
 * single respect. The table runs each content through both ReadUpgradeFile and ReadUpgradeBytes,
 * which must agree. The version tells how far the reader came: a file refused before its content
 * is read leaves it alone, while content that fails sets it to 0.
 */
#include "loader/files/UpgradeFileReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "loader/files/FirmwareFormat.h"
#include "loader/files/UpgradeFileBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSystem.h"

namespace tarvo {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kVersion = 0x12;
constexpr const char* kTitle = "Test firmware 1.2";
constexpr std::string_view kEndRecord = ":00000001FF\r\n";

// Stored form of a small valid image: a few code bytes at 0x2000, the version
// and the marker bytes; everything else left at the 0xFF fill.
FirmwareImage ValidStoredImage() {
    FirmwareImage image;
    // The fill needs no scrambling, because 0xFF scrambles to itself.
    image.bytes.fill(0xFF);
    for (std::uint8_t i = 0; i < 40; ++i) {
        image.bytes[kFirmwareFirstAddress + i] = ScrambleImageByte(i);
    }
    image.bytes[kVersionAddress] = ScrambleImageByte(kVersion);
    image.bytes[kMarkerAddress1] = ScrambleImageByte(kFirmwareMarker1);
    image.bytes[kMarkerAddress2] = ScrambleImageByte(kFirmwareMarker2);
    return image;
}

std::string FileOf(const FirmwareImage& stored, std::string_view title = kTitle) {
    // The checksum covers the stored, scrambled bytes, fill included. FormatUpgradeFile takes it
    // as a separate argument, which lets other cases pass one that does not belong to the image.
    return FormatUpgradeFile(stored, title, ImageChecksum(stored.bytes));
}

std::string ValidFile() {
    return FileOf(ValidStoredImage());
}

// Puts extra record text in front of the end record.
std::string BeforeEnd(std::string file, std::string_view records) {
    // The checksum line stays as it was, so added records must either carry 0xFF, which equals the
    // fill, or be accounted for by the caller. A file without the end record makes insert throw.
    file.insert(file.find(kEndRecord), records);
    return file;
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    // Only the first match is replaced, so a short pattern such as ":" changes just the first
    // record.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// A record line whose checksum pair is one higher than it should be.
std::string WithChecksumOneTooHigh(std::string record) {
    // For four 0xFF bytes at 0x8000 the sum is 0x480, the right pair is 80, and this makes it 81.
    // The mask below turns FF into 00, which keeps the pair two digits long.
    const auto at = record.size() - 4; // the pair in front of CR LF
    const unsigned value = std::stoul(record.substr(at, 2), nullptr, 16);
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", (value + 1) & 0xFF);
    return record.replace(at, 2, pair);
}

Bytes Run(std::size_t size, std::uint8_t value) {
    return Bytes(size, value);
}

struct UpgradeCase {
    const char* name;
    // Called inside the test and not while the table is set up, so a failed expectation in a
    // helper is reported for the case it belongs to.
    std::function<std::string()> content;
    int result;
    // The version expected afterwards, which is 0 for each content that is refused.
    std::uint8_t version;
};

// Records that should fail for their address hold only 0xFF, so the image checksum would still
// fit. The one at 0xF9F0 starts inside the area, but its 32 bytes reach 0xFA0F, past the last
// address 0xF9FF.
const UpgradeCase kUpgradeCases[] = {
    {"ValidFile", ValidFile, 0, kVersion},
    {"BlankImageHasWrongMarkers",
     [] {
         FirmwareImage blank;
         blank.bytes.fill(0xFF);
         return FileOf(blank);
     },
     -1, 0},
    {"DataRecordBelowTheFirmwareArea",
     [] { return BeforeEnd(ValidFile(), FormatHexRecord(0x00, 0x1FF0, Run(16, 0xFF))); }, -1, 0},
    {"DataRecordAboveTheImage",
     [] { return BeforeEnd(ValidFile(), FormatHexRecord(0x00, 0xFA00, Run(1, 0xFF))); }, -1, 0},
    {"DataRecordRunningPastTheImage",
     [] { return BeforeEnd(ValidFile(), FormatHexRecord(0x00, 0xF9F0, Run(32, 0xFF))); }, -1, 0},
    {"OneByteRecordAtTheLastAddress",
     [] {
         // This image serves for the checksum only. The records come from the unchanged one, and
         // the added record supplies the byte 0x5A at the very last address, so the file passes
         // only if that byte is really stored.
         FirmwareImage stored = ValidStoredImage();
         stored.bytes[kFirmwareLastAddress] = 0x5A;
         return BeforeEnd(
             FormatUpgradeFile(ValidStoredImage(), kTitle, ImageChecksum(stored.bytes)),
             FormatHexRecord(0x00, kFirmwareLastAddress, Bytes{0x5A}));
     },
     0, kVersion},
    {"DataRecordChecksumOneTooHigh",
     [] {
         return BeforeEnd(ValidFile(),
                          WithChecksumOneTooHigh(FormatHexRecord(0x00, 0x8000, Run(4, 0xFF))));
     },
     4, 0},
    {"EndRecordChecksumOneTooHigh",
     [] { return Replaced(ValidFile(), kEndRecord, ":0000000100\r\n"); }, 4, 0},
    {"ExtendedSegmentAddressRecord", [] { return BeforeEnd(ValidFile(), ":020000020000FC\r\n"); },
     5, 0},
    {"ExtendedLinearAddressRecord", [] { return BeforeEnd(ValidFile(), ":020000040000FA\r\n"); }, 5,
     0},
    {"NoEndRecord", [] { return Replaced(ValidFile(), kEndRecord, ""); }, 3, 0},
    {"FileEndsInsideARecord", [] { return Replaced(ValidFile(), kEndRecord, ":1020000000"); }, 3,
     0},
    {"FileEndsBeforeTheChecksumLine", [] { return std::string("Title\r\nChecks"); }, 3, 0},
    {"EmptyFile", [] { return std::string(); }, 3, 0},
    {"ChecksumLineWithoutHexPrefix",
     [] { return Replaced(ValidFile(), "Checksum = 0x", "Checksum = "); }, 2, 0},
    {"ChecksumLineWithoutDigits",
     [] {
         const std::string file = ValidFile();
         const auto digits = file.find("0x") + 2;
         // Cuts out the four digits behind "0x" and leaves the rest of the file as it was.
         return file.substr(0, digits) + "\r\n" + file.substr(digits + 4);
     },
     2, 0},
    {"ChecksumLineBlanksMatchAnyWhiteSpace",
     [] { return Replaced(ValidFile(), "Checksum = 0x", "Checksum=\r\n\t 0x  "); }, 0, kVersion},
    {"ChecksumOneTooHigh",
     [] {
         const FirmwareImage stored = ValidStoredImage();
         // The cast wraps a checksum of 0xFFFF to 0, which is still a wrong one.
         return FormatUpgradeFile(stored, kTitle,
                                  static_cast<std::uint16_t>(ImageChecksum(stored.bytes) + 1));
     },
     -1, 0},
    {"WrongMarker",
     [] {
         // FileOf computes the checksum after the change, so the marker is the only thing wrong.
         FirmwareImage stored = ValidStoredImage();
         stored.bytes[kMarkerAddress2] =
             ScrambleImageByte(static_cast<std::uint8_t>(kFirmwareMarker2 + 1));
         return FileOf(stored);
     },
     -1, 0},
    {"LowercaseDigitsEverywhere",
     [] {
         std::string file = ValidFile();
         // Starts behind the prefix, because only the hex digits are meant to change; the title,
         // the word "Checksum" and "0x" keep their case.
         const auto from = file.find("0x") + 2;
         std::transform(file.begin() + static_cast<std::ptrdiff_t>(from), file.end(),
                        file.begin() + static_cast<std::ptrdiff_t>(from),
                        [](char c) { return static_cast<char>(std::tolower(c)); });
         return file;
     },
     0, kVersion},
    {"TextBetweenRecordsAndAfterTheEndIsIgnored",
     [] { return Replaced(ValidFile(), ":", "junk\r\n:") + ":020000040000FA\r\nmore"; }, 0,
     kVersion},
    {"TitleOf125Characters", [] { return FileOf(ValidStoredImage(), std::string(125, 'T')); }, 0,
     kVersion},
    // 127 characters are taken; the line feed of a 126-character title stays
    // in front of the checksum line.
    {"TitleOf126Characters", [] { return FileOf(ValidStoredImage(), std::string(126, 'T')); }, 2,
     0},
    {"TitleOf200Characters", [] { return FileOf(ValidStoredImage(), std::string(200, 'T')); }, 2,
     0},
};

class ReadUpgradeFileCase : public testing::TestWithParam<UpgradeCase> {};

TEST_P(ReadUpgradeFileCase, ResultAndVersion) {
    const UpgradeCase& c = GetParam();
    test::TempFolder folder;
    const std::string content = c.content();
    const auto path = folder.write("fw.upg", content);

    FirmwareImage image;
    // A value no case expects, so that the reader must have set the version itself, to 0x12 on
    // success and to 0 on failure.
    image.version = 0x77;
    EXPECT_EQ(ReadUpgradeFile(path, image, {}), c.result);
    EXPECT_EQ(image.version, c.version);

    // The same bytes read from memory give the same.
    FirmwareImage fromMemory;
    fromMemory.version = 0x77;
    EXPECT_EQ(ReadUpgradeBytes(content, fromMemory, {}), c.result);
    EXPECT_EQ(fromMemory.version, c.version);
    // Compared for refused contents too: both ways must leave the same partly filled image behind.
    EXPECT_EQ(fromMemory.bytes, image.bytes);
}

// GoogleTest builds the test names from these, so each must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Files, ReadUpgradeFileCase, testing::ValuesIn(kUpgradeCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ReadUpgradeFileTest : public testing::Test {
  protected:
    // Overwrites the same file at each call, while log_ keeps growing, so a test that compares the
    // whole log reads just once.
    int read(const std::string& content) {
        const auto path = folder_.write("fw.upg", content);
        return ReadUpgradeFile(path, image_,
                               [this](std::string_view text) { log_.emplace_back(text); });
    }

    test::TempFolder folder_;
    FirmwareImage image_;
    std::vector<std::string> log_;
};

TEST_F(ReadUpgradeFileTest, ImageHoldsTheStoredBytesAndTheTitleIsLogged) {
    const FirmwareImage stored = ValidStoredImage();
    // Starting from 0x00 shows that the reader writes the 0xFF fill itself for addresses no record
    // covers.
    image_.bytes.fill(0x00);
    ASSERT_EQ(read(FileOf(stored)), 0);
    EXPECT_EQ(image_.bytes, stored.bytes);
    EXPECT_EQ(log_, std::vector<std::string>{"\r\n...Test firmware 1.2\r\n"});
}

TEST_F(ReadUpgradeFileTest, BlankImageIsFilledWithFF) {
    FirmwareImage blank;
    blank.bytes.fill(0xFF);
    image_.bytes.fill(0x00);
    image_.version = 0x33;
    // The markers are wrong, so the image is refused, yet its bytes have been filled by then and
    // the old version is gone.
    ASSERT_EQ(read(FileOf(blank)), -1);
    EXPECT_TRUE(std::all_of(image_.bytes.begin(), image_.bytes.end(),
                            [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(image_.version, 0);
}

TEST_F(ReadUpgradeFileTest, ChecksumLineMismatchIsLogged) {
    EXPECT_EQ(read(Replaced(ValidFile(), "Checksum = 0x", "Checksum = ")), 2);
    // The title is logged before the checksum line is examined, so it appears even though the file
    // is refused.
    EXPECT_EQ(log_, (std::vector<std::string>{"\r\n...Test firmware 1.2\r\n",
                                              "\r\nError reading file checksum"}));
}

TEST_F(ReadUpgradeFileTest, FileEndingBeforeTheChecksumLineLogsOnlyTheTitle) {
    EXPECT_EQ(read("Only a title"), 3);
    // The line end in the log comes from the file: this title has none, so none is logged.
    EXPECT_EQ(log_, std::vector<std::string>{"\r\n...Only a title"});
}

TEST_F(ReadUpgradeFileTest, LongTitleIsCutAt127Characters) {
    const std::string title(200, 'T');
    // After 127 characters the other 73 are still unread and stand where the checksum line is
    // expected, which gives 2. The line end is among them, so the logged title has none.
    EXPECT_EQ(read(FileOf(ValidStoredImage(), title)), 2);
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[0], "\r\n..." + std::string(127, 'T'));
}

// Each record byte is two characters valued by their leading hex digits.
TEST_F(ReadUpgradeFileTest, PairsAreValuedByTheirLeadingHexDigits) {
    FirmwareImage stored = ValidStoredImage();
    // The file checksum has to count the values the reader makes of the two pairs, in place of the
    // fill at these addresses. The record's own pair 79 completes the sum below to 0x100.
    stored.bytes[0x8000] = 0x05; // "5G"
    stored.bytes[0x8001] = 0x00; // "G5"
    // Record sum without its checksum: 02 + 80 + 00 + 00 + 05 + 00 = 0x87.
    const std::string file =
        BeforeEnd(FormatUpgradeFile(ValidStoredImage(), kTitle, ImageChecksum(stored.bytes)),
                  ":028000005GG579\r\n");
    ASSERT_EQ(read(file), 0);
    EXPECT_EQ(image_.bytes[0x8000], 0x05);
    EXPECT_EQ(image_.bytes[0x8001], 0x00);
}

TEST_F(ReadUpgradeFileTest, MissingFileOrFolderGivesOneAndKeepsTheVersion) {
    image_.version = 0x33;
    EXPECT_EQ(ReadUpgradeFile(folder_.file("absent.upg"), image_, {}), 1);
    // A folder exists but counts as a missing file, unlike the pipes and devices below, which give
    // 2.
    EXPECT_EQ(ReadUpgradeFile(folder_.path(), image_, {}), 1);
    EXPECT_EQ(image_.version, 0x33);
    EXPECT_TRUE(log_.empty());
}

// Things that are no regular file are refused before a byte is read, so the
// reader neither hangs on a pipe nor reads without end from a device.
TEST_F(ReadUpgradeFileTest, PipesDevicesAndHugeFilesGiveTwo) {
    if (!tarvo::test::NamedPipesWork())
        GTEST_SKIP() << "no named pipes or device files in folders on Windows";
    const std::string pipe = folder_.file("pipe.upg");
    ASSERT_EQ(tarvo::test::MakeNamedPipe(pipe), 0);
    const std::string zero = tarvo::test::LinkToEndlessDevice(folder_.file("zero.upg"));
    const std::string huge = folder_.write("huge.upg", ValidFile());
    // The content still begins with a valid file, and text after the end record is ignored, so it
    // is the size alone that gets this one refused.
    std::filesystem::resize_file(huge, kMaxUpgradeFileBytes + 1);

    image_.version = 0x33;
    // Opening a pipe for reading normally waits for a writer, and there is none here: a reader
    // that opened it that way would hang the test.
    for (const std::string& path : {pipe, zero, huge})
        EXPECT_EQ(ReadUpgradeFile(path, image_, {}), 2) << path;
    EXPECT_EQ(image_.version, 0x33);
    EXPECT_TRUE(log_.empty());
}

TEST_F(ReadUpgradeFileTest, UnreadableFileGivesTwo) {
    if (tarvo::test::PermissionsDoNotBind()) {
        GTEST_SKIP() << "file permissions do not bind the super-user";
    }
    const auto path = folder_.write("fw.upg", ValidFile());
    ::chmod(path.c_str(), 0);
    // A file that exists but may not be opened gives 2, while an absent one gives 1. The folder
    // can still be cleared afterwards, since deleting depends on the folder's permissions and not
    // on the file's.
    EXPECT_EQ(ReadUpgradeFile(path, image_, {}), 2);
}

} // namespace
} // namespace tarvo
