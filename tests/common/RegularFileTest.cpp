#include "RegularFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo {
namespace {

struct FileCase {
    const char* name;
    // Makes the thing to read in the folder and returns its path.
    std::function<std::string(const test::TempFolder&)> make;
    bool ok;
    const char* problem; // when refused
    int error;           // when refused
};

const FileCase kFiles[] = {
    {"RegularFile", [](const test::TempFolder& f) { return f.write("a.ini", "[x]\r\n"); }, true, "",
     0},
    {"EmptyFile", [](const test::TempFolder& f) { return f.write("a.ini", ""); }, true, "", 0},
    {"ExactlyTheBound", [](const test::TempFolder& f) { return f.write("a.ini", "0123456789"); },
     true, "", 0},
    {"OverTheBound", [](const test::TempFolder& f) { return f.write("a.ini", "0123456789A"); },
     false, "is larger than 10 bytes", 0},
    {"Missing", [](const test::TempFolder& f) { return f.file("none.ini"); }, false,
     "No such file or directory", ENOENT},
    {"Folder",
     [](const test::TempFolder& f) {
         std::filesystem::create_directory(f.file("dir"));
         return f.file("dir");
     },
     false, "is not a regular file", 0},
    {"NamedPipe",
     [](const test::TempFolder& f) {
         ::mkfifo(f.file("pipe").c_str(), 0600);
         return f.file("pipe");
     },
     false, "is not a regular file", 0},
    {"EndlessDevice", [](const test::TempFolder&) { return std::string("/dev/zero"); }, false,
     "is not a regular file", 0},
    {"LinkToARegularFile",
     [](const test::TempFolder& f) {
         f.write("real.ini", "k=v");
         std::filesystem::create_symlink(f.file("real.ini"), f.file("link.ini"));
         return f.file("link.ini");
     },
     true, "", 0},
    {"LinkToADevice",
     [](const test::TempFolder& f) {
         std::filesystem::create_symlink("/dev/zero", f.file("zero.hex"));
         return f.file("zero.hex");
     },
     false, "is not a regular file", 0},
};

class RegularFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(RegularFileTest, OpensOnlyBoundedRegularFiles) {
    const FileCase& c = GetParam();
    test::TempFolder folder;
    const std::string path = c.make(folder);

    const RegularFile file = RegularFile::open(path, 10);
    EXPECT_EQ(file.isOpen(), c.ok);
    EXPECT_EQ(file.problem(), c.problem);
    EXPECT_EQ(file.error(), c.error);
    EXPECT_EQ(file.missing(), c.error == ENOENT);

    const RegularFileBytes read = readRegularFile(path, 10);
    EXPECT_EQ(read.ok, c.ok);
    EXPECT_EQ(read.problem, c.problem);
    EXPECT_EQ(read.error, c.error);
    if (c.ok) {
        EXPECT_EQ(read.bytes, test::readBytes(path));
    } else {
        EXPECT_EQ(read.bytes, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RegularFileTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RegularFileOwnership, ReleaseHandsTheDescriptorOver) {
    test::TempFolder folder;
    RegularFile file = RegularFile::open(folder.write("a", "xyz"), 100);
    ASSERT_TRUE(file.isOpen());
    const int fd = file.release();
    EXPECT_FALSE(file.isOpen());
    char bytes[3];
    EXPECT_EQ(::read(fd, bytes, sizeof bytes), 3) << "still open, and blocking reads work";
    EXPECT_EQ(::close(fd), 0);
}

TEST(RegularFileOwnership, AnUnreadableFileGivesTheSystemsReason) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    test::TempFolder folder;
    const std::string path = folder.write("secret", "x");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const RegularFileBytes read = readRegularFile(path, 100);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, EACCES);
    EXPECT_EQ(read.problem, "Permission denied");
}

} // namespace
} // namespace tarvo
