// Why a .hex or .upg file gives no image, as the loader's log says it.

#include "loader/files/InputFile.h"
#include "loader/files/UpgradeFileReader.h"
#include "loader/files/UserDataFileReader.h"
#include "loader/records/FirmwareImage.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

namespace tarvo {
namespace {

// Serves both readers, whose results differ in meaning: a good user data image gives 2 here, while
// the upgrade reader answers 0 for success and a positive number or -1 for the failures below.
struct BytesCase {
    const char* name;
    std::string bytes;
    int result;
    std::string reason;
};

class UserDataReason : public ::testing::TestWithParam<BytesCase> {};

TEST_P(UserDataReason, NamesWhatIsWrong) {
    UserDataBuffer buffer;
    // The old text has to be gone afterwards: the case that reads well expects an empty reason, so
    // the reader must clear the string on success too.
    std::string reason = "stale";
    EXPECT_EQ(ReadUserDataBytes(GetParam().bytes, buffer, &reason), GetParam().result);
    EXPECT_EQ(reason, GetParam().reason);
}

// Repeats a complete line, line end included, so count is also the number of values in the text.
std::string Lines(int count, const char* line) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Images, UserDataReason,
    ::testing::Values(
        // A key record of key 0 with empty macros: eight values.
        BytesCase{
            "Read",
            "\"40\"\r\n\"02\"\r\n\"01\"\r\n\"00\"\r\n\"00\"\r\n\"01\"\r\n\"00\"\r\n\"00\"\r\n", 2,
            ""},
        BytesCase{"CutInsideARecord", "\"40\"\r\n\"02\"\r\n\"01\"\r\n", -2,
                  "it ends inside a record (line 3): the file was cut short"},
        BytesCase{"CutWithLineFeeds", "\"40\"\n\"02\"\n\"01\"\n\"00\"\n", -2,
                  "it ends inside a record (line 4): the file was cut short"},
        BytesCase{"NoKeyRecord", "\"00\"\r\n\"00\"\r\n", 0, "it holds no key record"},
        BytesCase{"Empty", "", 0, "it holds no key record"},
        BytesCase{"TooManyBytes", Lines(static_cast<int>(UserDataBuffer::kCapacity), "\"00\"\r\n"),
                  -3,
                  "it holds more image bytes than the keypad takes (more than " +
                      std::to_string(UserDataBuffer::kCapacity - 1) + ")"}),
    [](const auto& info) { return info.param.name; });

class UpgradeReason : public ::testing::TestWithParam<BytesCase> {};

TEST_P(UpgradeReason, NamesWhatIsWrongAndItsLine) {
    auto image = std::make_unique<FirmwareImage>();
    std::string reason = "stale";
    // The empty braces pass no log function; the reason is delivered through the last argument
    // alone.
    EXPECT_EQ(ReadUpgradeBytes(GetParam().bytes, *image, {}, &reason), GetParam().result);
    EXPECT_EQ(reason, GetParam().reason);
}

const std::string kHead = "Tarvo firmware\r\nChecksum = 0x0000\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, UpgradeReason,
    ::testing::Values(
        BytesCase{"BadRecordChecksum", kHead + ":022000000102DB\r\n:02200200AABBFF\r\n", 4,
                  "bad checksum in line 4"},
        BytesCase{"BadChecksumWithLineFeeds",
                  "Tarvo firmware\nChecksum = 0x0000\n\n:02200000AABBFF\n", 4,
                  "bad checksum in line 4"},
        BytesCase{"CutInsideARecord", kHead + ":02200000AA", 3,
                  "it ends inside the record in line 3: the file was cut short"},
        BytesCase{"NoEndRecord", kHead, 3, "it has no end-of-file record"},
        BytesCase{"UnknownType", kHead + ":00000002FE\r\n", 5,
                  "unknown record type 0x02 in line 3"},
        BytesCase{"OutsideTheFirmwareArea", kHead + ":01100000AA45\r\n", -1,
                  "the record in line 3 lies outside the firmware area 0x2000-0xF9FF"},
        BytesCase{"NoChecksumLine", "Tarvo firmware\r\nVersion 3\r\n", 2,
                  "line 2 is not the checksum line \"Checksum = 0x....\""}),
    [](const auto& info) { return info.param.name; });

// The files themselves: the system's reason, or the reader's own bounds.
TEST(ReadFailureReason, FilesThatCannotBeReadGiveTheSystemsReason) {
    test::TempFolder temp;
    // A link that points to itself can never be resolved, which makes the system report too many
    // levels of links.
    const std::string loop = temp.file("loop");
    if (test::SymbolicLinksWork())
        std::filesystem::create_symlink(loop, loop);
    std::filesystem::create_directory(temp.file("folder"));
    const std::string huge = temp.write("huge", "x");
    // Only the size matters here: the file is stretched one byte past the upgrade reader's limit
    // without writing that much content.
    std::filesystem::resize_file(huge, kMaxUpgradeFileBytes + 1);
    struct Case {
        std::string path;
        std::string reason;
    } cases[] = {
        {temp.file("gone"), "No such file or directory"},
        {loop, "Too many levels of symbolic links"},
        {temp.file("folder"), "Is a directory"},
        {test::EndlessDevice(), "it is not a regular file"},
        {huge, "it is larger than " + std::to_string(kMaxUpgradeFileBytes) + " bytes"},
    };
    for (const Case& c : cases) {
        if (c.path == loop && !test::SymbolicLinksWork())
            continue;
        SCOPED_TRACE(c.path);
        UserDataBuffer buffer;
        std::string reason;
        // The two readers report a file they cannot read with opposite signs: negative for user
        // data, positive for an upgrade.
        EXPECT_LT(ReadUserDataFile(c.path, buffer, &reason), 0);
        // Each reader names its own limit, so the one huge file has to exceed both of them, and
        // only its text differs between the two.
        const std::string expected =
            c.path == huge ? "it is larger than " + std::to_string(kMaxUserDataFileBytes) + " bytes"
                           : c.reason;
        EXPECT_EQ(reason, expected);
        auto image = std::make_unique<FirmwareImage>();
        EXPECT_GT(ReadUpgradeFile(c.path, *image, {}, &reason), 0);
        EXPECT_EQ(reason, c.reason);
    }
}

// How each reason of the one file reader reads in the loader's words.
struct StatusCase {
    const char* name;
    // Filled in by hand, so that failures such as EIO or EACCES are covered without a disk or
    // permissions that produce them. The values are the status, the system's error number (0 if
    // there is none), the text and the bytes.
    RegularFileBytes read;
    InputFileBytes::Status status;
    std::string problem;
};

class InputFileStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(InputFileStatus, MapsTheReadersReason) {
    const StatusCase& c = GetParam();
    const InputFileBytes file = InputFileFrom(c.read);
    EXPECT_EQ(file.status, c.status);
    EXPECT_EQ(file.problem, c.problem);
    // The bytes have to come through unchanged, and stay empty for the failures.
    EXPECT_EQ(file.bytes, c.read.bytes);
}

// A text that comes with a system error number passes unchanged, while the reader's own phrases
// get "it " put in front. The folder is the exception: it counts as missing and takes the system's
// wording, although its read carries the same phrase as NotRegular and no error number.
// ReadFailureReason above expects that same wording for a real folder.
INSTANTIATE_TEST_SUITE_P(
    Reasons, InputFileStatus,
    ::testing::Values(
        StatusCase{"Read", {RegularFileStatus::Ok, 0, "", "bytes"}, InputFileBytes::Status::Ok, ""},
        StatusCase{"NotFound",
                   {RegularFileStatus::NotFound, ENOENT, "No such file or directory", ""},
                   InputFileBytes::Status::Missing,
                   "No such file or directory"},
        StatusCase{"FolderCountsAsMissing",
                   {RegularFileStatus::Folder, 0, "is not a regular file", ""},
                   InputFileBytes::Status::Missing,
                   "Is a directory"},
        StatusCase{"NotRegular",
                   {RegularFileStatus::NotRegular, 0, "is not a regular file", ""},
                   InputFileBytes::Status::CannotOpen,
                   "it is not a regular file"},
        StatusCase{"OpenFailed",
                   {RegularFileStatus::OpenFailed, EACCES, "Permission denied", ""},
                   InputFileBytes::Status::CannotOpen,
                   "Permission denied"},
        StatusCase{"TooLarge",
                   {RegularFileStatus::TooLarge, 0, "is larger than 9 bytes", ""},
                   InputFileBytes::Status::TooLarge,
                   "it is larger than 9 bytes"},
        StatusCase{"ReadFailed",
                   {RegularFileStatus::ReadFailed, EIO, "Input/output error", ""},
                   InputFileBytes::Status::ReadFailed,
                   "Input/output error"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tarvo
