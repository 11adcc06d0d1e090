#include "AtomicFile.h"

#include "TempFolder.h"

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

// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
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

TEST(TemporaryName, FitsWheneverTheTargetsNameFits) {
    const std::string cases[] = {
        "pad.ckd", std::string(242, 'a') + ".ckd",            // 246 bytes
        std::string(251, 'b') + ".ckd",                       // 255 bytes
        std::string(240, 'c') + "\xC3\xA9\xC3\xA9\xC3\xA9.x", // UTF-8 near the cut
    };
    for (const std::string& name : cases) {
        SCOPED_TRACE(name.size());
        const std::string prefix = TemporaryNamePrefix(name, 255);
        // The prefix, ".saving-" and six characters.
        EXPECT_LE(prefix.size() + 14, 255u);
        EXPECT_EQ(prefix.front(), '.') << "hidden";
        EXPECT_TRUE(IsTemporaryNameOf(prefix + ".saving-a1b2c3", name, 255));
        // Cut names stay valid UTF-8: the cut never splits a character.
        const std::size_t tilde = prefix.rfind('~');
        if (name.size() + 15 > 255) {
            ASSERT_NE(tilde, std::string::npos);
            EXPECT_EQ(prefix.size() - tilde, 9u);
            EXPECT_NE(static_cast<unsigned char>(prefix[tilde - 1]), 0xC3);
        } else {
            EXPECT_EQ(prefix, "." + name);
        }
    }
    // Two long names that differ only past the cut get different prefixes.
    const std::string a = std::string(250, 'x') + "1.ckd";
    const std::string b = std::string(250, 'x') + "2.ckd";
    EXPECT_NE(TemporaryNamePrefix(a, 255), TemporaryNamePrefix(b, 255));
    EXPECT_EQ(TemporaryNamePrefix(a, 255), TemporaryNamePrefix(a, 255));
}

TEST(TemporaryName, RecognisesOnlyTheTargetsOwnTemporaryFiles) {
    struct Case {
        const char* entry;
        bool ours;
    } cases[] = {
        {".pad.ckd.saving-k3x9q0", true},
        {"pad.ckd.tmp123456789", true}, // as earlier versions named them
        {"pad.ckd.tmp7", true},
        {"pad.ckd", false},
        {".pad.ckd.saving-k3x9q", false},
        {".pad.ckd.saving-K3X9Q0", false},
        {".pad.ckd.saving-k3x9q0.bak", false},
        {".pad.hex.saving-k3x9q0", false},
        {".xpad.ckd.saving-k3x9q0", false},
        {"pad.ckd.tmp", false},
        {"pad.ckd.tmp1234567890", false},
        {"pad.ckd.tmp12a", false},
        {"pad.ckd.tmp12.ckd", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTemporaryNameOf(c.entry, "pad.ckd", 255), c.ours) << c.entry;
}

class AtomicFileTest : public ::testing::Test {
  protected:
    test::TempFolder temp;
};

TEST_F(AtomicFileTest, WritesNamesUpToTheLongestTheFolderTakes) {
    for (std::size_t length : {242u, 243u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string path = temp.file(std::string(length - 4, 'n') + ".ckd");
        ASSERT_TRUE(writeFileAtomically(path, "first").ok());
        const Result again = writeFileAtomically(path, "second");
        ASSERT_TRUE(again.ok()) << again.error();
        EXPECT_EQ(readBytes(path), "second");
    }
    EXPECT_EQ(Names(temp.path()).size(), 4u) << "no temporary file left behind";
    EXPECT_FALSE(writeFileAtomically(temp.file(std::string(256, 'n')), "x").ok());
}

TEST_F(AtomicFileTest, NextSaveRemovesWhatKilledSavesLeftBehind) {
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
    EXPECT_EQ(Names(temp.path()), kept);
    // The long name's own save removes its leftover.
    ASSERT_TRUE(writeFileAtomically(longPath, "new").ok());
    EXPECT_FALSE(std::filesystem::exists(temp.file(longPrefix + ".saving-000000")));
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissionBits) {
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

TEST_F(AtomicFileTest, WhatIsNotARegularFileIsNeitherReplacedNorWritten) {
    const std::string pipe = temp.file("pad.hex");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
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
    EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"null.hex", "pad.hex"}));
}

} // namespace
} // namespace tarvo
