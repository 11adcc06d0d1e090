/*
 * Covers the portable part of bounded file reading: sizes around the bound, missing paths,
 * folders, exact bytes and names beyond ASCII. The table rows go through CheckRegularFileCase,
 * which opens and reads each path with a bound of 10 bytes. A separate test follows a descriptor
 * after it leaves its RegularFile.
 */
#include "common/RegularFile.h"

#include "tests/common/RegularFileCase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace tarvo {
namespace {

using FileCase = test::RegularFileCase;

// The bound is inclusive: "0123456789" has 10 bytes and is read, while the added "A" makes 11 and
// gives TooLarge. The row ending in 0x1A guards against text mode, which on Windows can translate
// CR LF and take that byte as the end.
const FileCase kFiles[] = {
    {"RegularFile", [](const test::TempFolder& f) { return f.write("a.ini", "[x]\r\n"); },
     RegularFileStatus::Ok, "", 0},
    {"EmptyFile", [](const test::TempFolder& f) { return f.write("a.ini", ""); },
     RegularFileStatus::Ok, "", 0},
    {"ExactlyTheBound", [](const test::TempFolder& f) { return f.write("a.ini", "0123456789"); },
     RegularFileStatus::Ok, "", 0},
    {"OverTheBound", [](const test::TempFolder& f) { return f.write("a.ini", "0123456789A"); },
     RegularFileStatus::TooLarge, "is larger than 10 bytes", 0},
    {"Missing", [](const test::TempFolder& f) { return f.file("none.ini"); },
     RegularFileStatus::NotFound, "No such file or directory", ENOENT},
    {"Folder",
     [](const test::TempFolder& f) {
         std::filesystem::create_directory(f.file("dir"));
         return f.file("dir");
     },
     RegularFileStatus::Folder, "is not a regular file", 0},
    {"CrLfKeptByteForByte",
     [](const test::TempFolder& f) { return f.write("a.ini", "a\r\nb\r\n\x1a"); },
     RegularFileStatus::Ok, "", 0},
    {"NameBeyondAscii",
     [](const test::TempFolder& f) {
         // The literal is split because a hex escape swallows every hex digit after it: "\x9Cb"
         // would be read as one escape.
         return f.write("\xC3\x9C"
                        "bersicht p\xC3\xA4"
                        "d.hex",
                        "x");
     },
     RegularFileStatus::Ok, "", 0},
};

class RegularFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(RegularFileTest, OpensOnlyBoundedRegularFiles) {
    test::CheckRegularFileCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Files, RegularFileTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RegularFileOwnership, ReleaseHandsTheDescriptorOver) {
    test::TempFolder folder;
    RegularFile file = RegularFile::open(folder.write("a", "xyz"), 100);
    ASSERT_TRUE(file.isOpen());
    // From here the test owns the descriptor and has to close it itself.
    const int fd = file.release();
    EXPECT_FALSE(file.isOpen());
    char bytes[3];
    EXPECT_EQ(::read(fd, bytes, sizeof bytes), 3) << "still open, and blocking reads work";
    // A result of 0 also shows that release left the descriptor open for its new owner.
    EXPECT_EQ(::close(fd), 0);
}

} // namespace
} // namespace tarvo
