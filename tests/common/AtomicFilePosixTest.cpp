#include "AtomicFile.h"

#include "TempFolder.h"
#include "TestSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tarvo {
namespace {

using test::readBytes;
using test::writeBytes;

// What only POSIX systems have: permission bits, processes that fork, named
// pipes and links to devices.

// The names in a folder, sorted.
std::vector<std::string> PosixNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

class AtomicFilePosixTest : public ::testing::Test {
  protected:
    test::TempFolder temp;
};

TEST_F(AtomicFilePosixTest, NextSaveRemovesWhatKilledSavesLeftBehind) {
    const std::string path = temp.write("pad.ckd", "old");
    const std::string longPath = temp.write(std::string(251, 'L') + ".ckd", "old");
    const std::string longPrefix = TemporaryNamePrefix(std::string(251, 'L') + ".ckd", 255);
    // Full-size leftovers of saves that were killed, in both namings.
    temp.write(".pad.ckd.saving-a1b2c3", "half a definition");
    temp.write(".pad.ckd.saving-zz9900", "another");
    temp.write("pad.ckd.tmp123456789", "from an earlier version");
    temp.write(longPrefix + ".saving-000000", "long");
    // A save killed while it held its file locked: the lock went with it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(temp.file(".pad.ckd.saving-k1lled").c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::write(fd, "[KEY0]\r\n", 8) == 8)
            ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(std::filesystem::exists(temp.file(".pad.ckd.saving-k1lled")));
    // A save of the same file that is still running holds its file locked.
    const std::string running = temp.write(".pad.ckd.saving-runnin", "being written");
    const int held = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // Files that only look alike, and the temporary files of another target.
    temp.write("pad.ckd.bak", "mine");
    temp.write(".pad.ckd.saving-a1b2c3.txt", "mine");
    temp.write(".pad.hex.saving-a1b2c3", "the image's");

    ASSERT_TRUE(writeFileAtomically(path, "new").ok());
    ::close(held);

    EXPECT_EQ(readBytes(path), "new");
    std::vector<std::string> kept{".pad.ckd.saving-a1b2c3.txt",
                                  ".pad.ckd.saving-runnin",
                                  ".pad.hex.saving-a1b2c3",
                                  longPrefix + ".saving-000000",
                                  std::string(251, 'L') + ".ckd",
                                  "pad.ckd",
                                  "pad.ckd.bak"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(PosixNames(temp.path()), kept);
    // The long name's own save removes its leftover.
    ASSERT_TRUE(writeFileAtomically(longPath, "new").ok());
    EXPECT_FALSE(std::filesystem::exists(temp.file(longPrefix + ".saving-000000")));
}

TEST_F(AtomicFilePosixTest, AReplacedFileKeepsItsPermissionBits) {
    for (mode_t mode : {0600, 0640, 0664, 0755, 0200}) {
        SCOPED_TRACE(mode);
        const std::string path = temp.write("f" + std::to_string(mode), "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const Result written = writeFileAtomically(path, "new");
        ASSERT_TRUE(written.ok()) << written.error();
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(readBytes(path), "new");
    }
    // A new file: 0666 less the umask.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(writeFileAtomically(temp.file("fresh"), "x").ok());
    ::umask(mask);
    EXPECT_EQ(ModeOf(temp.file("fresh")), 0644u);
}

TEST_F(AtomicFilePosixTest, WhatIsNotARegularFileIsNeitherReplacedNorWritten) {
    const std::string pipe = temp.file("pad.hex");
    ASSERT_EQ(tarvo::test::MakeNamedPipe(pipe), 0);
    const std::string toDevice = temp.file("null.hex");
    std::filesystem::create_symlink("/dev/null", toDevice);
    for (const std::string& path : {pipe, toDevice}) {
        const Result written = writeFileAtomically(path, "\"40\"\r\n");
        EXPECT_FALSE(written.ok()) << path;
        EXPECT_EQ(written.error(), "Unable to write to " + path + ": it is not a regular file");
    }
    struct stat info {};
    ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(std::filesystem::is_symlink(toDevice));
    EXPECT_EQ(PosixNames(temp.path()), (std::vector<std::string>{"null.hex", "pad.hex"}));
}

} // namespace
} // namespace tarvo
