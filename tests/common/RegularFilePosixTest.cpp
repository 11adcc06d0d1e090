/*
 * Feeds RegularFile::open and readRegularFile with paths whose kind or access rights should decide
 * the outcome. Each table row builds its path in a fresh temporary folder, and
 * CheckRegularFileCase runs both functions on it with the same expected status, text and error
 * number. The two permission tests stand apart because they need a mode change between making the
 * path and reading it.
 */
#include "common/RegularFile.h"

#include "tests/common/RegularFileCase.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo {
namespace {

// What only POSIX systems have: named pipes, devices as files, links to them,
// permission bits.
const test::RegularFileCase kPosixFiles[] = {
    {"NamedPipe",
     [](const test::TempFolder& f) {
         // No writer ever opens this pipe, so a plain blocking open for reading would hang the
         // test instead of failing it.
         tarvo::test::MakeNamedPipe(f.file("pipe"));
         return f.file("pipe");
     },
     RegularFileStatus::NotRegular, "is not a regular file", 0},
    {"EndlessDevice", [](const test::TempFolder&) { return std::string("/dev/zero"); },
     RegularFileStatus::NotRegular, "is not a regular file", 0},
    {"LinkToARegularFile",
     [](const test::TempFolder& f) {
         f.write("real.ini", "k=v");
         std::filesystem::create_symlink(f.file("real.ini"), f.file("link.ini"));
         return f.file("link.ini");
     },
     RegularFileStatus::Ok, "", 0},
    {"LinkToAFolder",
     [](const test::TempFolder& f) {
         // A link to a folder has to come out as Folder, not NotRegular, although both carry the
         // same problem text.
         std::filesystem::create_directory(f.file("dir"));
         std::filesystem::create_directory_symlink(f.file("dir"), f.file("dir.ini"));
         return f.file("dir.ini");
     },
     RegularFileStatus::Folder, "is not a regular file", 0},
    {"LinkLoop",
     [](const test::TempFolder& f) {
         // The link is its own target, so resolving it cannot end. It is the one row here where a
         // system call's error number is expected; the other refusals carry 0.
         std::filesystem::create_symlink(f.file("loop"), f.file("loop"));
         return f.file("loop");
     },
     RegularFileStatus::OpenFailed, "Too many levels of symbolic links", ELOOP},
    {"LinkToADevice",
     [](const test::TempFolder& f) {
         // Reading the target never reaches an end, so the refusal has to come from the kind of
         // file behind the link.
         std::filesystem::create_symlink("/dev/zero", f.file("zero.hex"));
         return f.file("zero.hex");
     },
     RegularFileStatus::NotRegular, "is not a regular file", 0},
};

class RegularFilePosixTest : public ::testing::TestWithParam<test::RegularFileCase> {};

TEST_P(RegularFilePosixTest, OpensOnlyBoundedRegularFiles) {
    test::CheckRegularFileCase(GetParam());
}

// The row names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Files, RegularFilePosixTest, ::testing::ValuesIn(kPosixFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RegularFilePosixOwnership, AnUnreadableFileGivesTheSystemsReason) {
    if (tarvo::test::PermissionsDoNotBind())
        GTEST_SKIP() << "root reads every file";
    test::TempFolder folder;
    const std::string path = folder.write("secret", "x");
    // Rights go away after the content is written. One byte is far below the bound of 100, so size
    // cannot be the cause of the refusal.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const RegularFileBytes read = readRegularFile(path, 100);
    EXPECT_EQ(read.status, RegularFileStatus::OpenFailed);
    EXPECT_EQ(read.error, EACCES);
    EXPECT_EQ(read.problem, "Permission denied");
}

TEST(RegularFilePosixOwnership, AFolderTheUserMayNotListIsStillAFolder) {
    if (tarvo::test::PermissionsDoNotBind())
        GTEST_SKIP() << "root reads every folder";
    test::TempFolder folder;
    const std::string path = folder.file("closed");
    std::filesystem::create_directory(path);
    // Opening the folder would now fail with EACCES, yet Folder with error 0 is expected: the kind
    // must win over the failed access.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const RegularFileBytes read = readRegularFile(path, 100);
    // Access comes back straight after the read, so the folder can be listed again when the
    // temporary tree is removed.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    EXPECT_EQ(read.status, RegularFileStatus::Folder);
    EXPECT_EQ(read.error, 0);
    EXPECT_EQ(read.problem, "is not a regular file");
}

} // namespace
} // namespace tarvo
