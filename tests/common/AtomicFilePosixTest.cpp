/*
 * Runs real saves through writeFileAtomically on a POSIX system and checks what they leave on
 * disk. Each test sets up a state in its own temporary folder with plain system calls, saves, and
 * then looks at the content, the permission bits, the links and the full list of names, so that a
 * forgotten temporary file shows up. The link tests also call resolveSaveTarget, which tells where
 * a save through links will end up. Those that hand files to other users need root and are skipped
 * without it.
 */
#include "common/AtomicFile.h"
#include "common/SaveTarget.h"

#include "tests/support/TempFolder.h"
#include "tests/support/TestSystem.h"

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

mode_t ModeOf(const std::string& path) {
    // Zeroed first, so a path that cannot be read gives mode 0 and not leftover memory. stat
    // follows links, so the mode is that of the target.
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Drops the file type and keeps the permission, set-id and sticky bits: 0100640 becomes 0640.
    return info.st_mode & 07777;
}

// GoogleTest builds a new fixture for every test, so no test sees another's files.
class AtomicFilePosixTest : public ::testing::Test {
  protected:
    test::TempFolder temp;
};

TEST_F(AtomicFilePosixTest, NextSaveRemovesWhatKilledSavesLeftBehind) {
    const std::string path = temp.write("pad.ckd", "old");
    // 251 letters and ".ckd" make 255 bytes, the longest name common file systems take. The 14
    // characters of ".saving-000000" no longer fit behind it, so the prefix has to be a shortened
    // one.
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
    // The child exits with 1 if it cannot create, lock or write its file, and dies by SIGKILL once
    // all three are done. _exit keeps it from running the test program's own clean-up.
    if (child == 0) {
        const int fd = ::open(temp.file(".pad.ckd.saving-k1lled").c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::write(fd, "[KEY0]\r\n", 8) == 8)
            ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Death by signal proves the child got as far as holding the lock; a normal exit would mean
    // the leftover was not set up as intended.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(std::filesystem::exists(temp.file(".pad.ckd.saving-k1lled")));
    // A save of the same file that is still running holds its file locked.
    const std::string running = temp.write(".pad.ckd.saving-runnin", "being written");
    // An flock lock belongs to the open file, not to the process. The save below opens the file
    // anew and meets this lock as if another process held it, so the descriptor stays open until
    // the save is done.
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
    // The long name's leftover is still listed, because the save was of pad.ckd and clears the
    // temporary files of that target alone.
    std::vector<std::string> kept{".pad.ckd.saving-a1b2c3.txt",
                                  ".pad.ckd.saving-runnin",
                                  ".pad.hex.saving-a1b2c3",
                                  longPrefix + ".saving-000000",
                                  std::string(251, 'L') + ".ckd",
                                  "pad.ckd",
                                  "pad.ckd.bak"};
    // The comparison depends on order, and the place of the computed prefix is not spelled out
    // above.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(test::namesIn(temp.path()), kept);
    // The long name's own save removes its leftover.
    ASSERT_TRUE(writeFileAtomically(longPath, "new").ok());
    EXPECT_FALSE(std::filesystem::exists(temp.file(longPrefix + ".saving-000000")));
}

TEST_F(AtomicFilePosixTest, AReplacedFileKeepsItsPermissionBits) {
    for (mode_t mode : {0600, 0640, 0664, 0755, 0200}) {
        SCOPED_TRACE(mode);
        // The number is written in decimal, so mode 0600 gives the file "f384"; each mode gets a
        // file of its own.
        const std::string path = temp.write("f" + std::to_string(mode), "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const Result written = writeFileAtomically(path, "new");
        ASSERT_TRUE(written.ok()) << written.error();
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(readBytes(path), "new");
    }
    // A new file: 0666 less the umask.
    const mode_t mask = ::umask(022);
    // With a umask of 022, 0666 becomes 0644. The umask holds for the whole process, so it is put
    // back straight after the save.
    ASSERT_TRUE(writeFileAtomically(temp.file("fresh"), "x").ok());
    ::umask(mask);
    EXPECT_EQ(ModeOf(temp.file("fresh")), 0644u);
}

TEST_F(AtomicFilePosixTest, WhatIsNotARegularFileIsNeitherReplacedNorWritten) {
    const std::string pipe = temp.file("pad.hex");
    // Opening a pipe for writing normally waits until someone reads it, so a save that did not
    // check the file type first could hang here.
    ASSERT_EQ(tarvo::test::MakeNamedPipe(pipe), 0);
    const std::string toDevice = temp.file("null.hex");
    std::filesystem::create_symlink("/dev/null", toDevice);
    for (const std::string& path : {pipe, toDevice}) {
        const Result written = writeFileAtomically(path, "\"40\"\r\n");
        EXPECT_FALSE(written.ok()) << path;
        EXPECT_EQ(written.error(), "Unable to write to " + path + ": it is not a regular file");
    }
    struct stat info {};
    // lstat looks at the entry itself, so this shows that the pipe was not swapped for a regular
    // file.
    ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(std::filesystem::is_symlink(toDevice));
    EXPECT_EQ(test::namesIn(temp.path()), (std::vector<std::string>{"null.hex", "pad.hex"}));
}

// Makes `path` a folder with the given mode and owner.
void MakeFolder(const std::string& path, mode_t mode, uid_t owner) {
    // mkdir's mode is cut by the umask, so chmod sets the exact bits, sticky bit included, as the
    // last step. A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path;
    ASSERT_EQ(::chown(path.c_str(), owner, 0), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// A user id that no account has; only root can give files to it.
constexpr uid_t kOtherUser = 61234;
constexpr uid_t kThirdUser = 61235;

TEST_F(AtomicFilePosixTest, LinksAreFollowedOnlyWhereTheKernelWouldFollowThem) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs root";
    const uid_t me = ::geteuid();
    // A link is refused when its folder is both sticky and writable by everyone and its owner is
    // neither the user nor the folder's owner. Each row that is followed breaks one of these
    // conditions: 01775, for example, lacks the write bit for others.
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {"another user's link in a shared folder", 01777, me, kOtherUser, false},
        {"another user's link in a shared folder of a third", 01777, kThirdUser, kOtherUser, false},
        {"the user's own link in a shared folder", 01777, me, me, true},
        {"a link in a folder without the sticky bit", 0777, me, kOtherUser, true},
        {"a link in a sticky folder not everyone may write to", 01775, me, kOtherUser, true},
        {"a link whose owner owns the shared folder", 01777, kOtherUser, kOtherUser, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string home = temp.file("home" + std::to_string(n));
        MakeFolder(home, 0700, me);
        const std::string profile = home + "/.profile";
        writeBytes(profile, "mine");
        // The counter moves on here, after both names are built, so the first case uses home0 and
        // shared0, the next home1 and shared1.
        const std::string shared = temp.file("shared" + std::to_string(n++));
        MakeFolder(shared, c.folderMode, c.folderOwner);
        const std::string link = shared + "/def.hex";
        std::filesystem::create_symlink(profile, link);
        // lchown changes the owner of the link; chown would follow it and give away .profile
        // instead.
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, 0), 0);

        const Result written = writeFileAtomically(link, "image");

        // These three hold whether the link is followed or refused: the link stays a link, and
        // neither folder keeps a temporary file.
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(test::namesIn(shared), std::vector<std::string>{"def.hex"});
        EXPECT_EQ(test::namesIn(home), std::vector<std::string>{".profile"});
        if (c.followed) {
            EXPECT_TRUE(written.ok()) << written.error();
            EXPECT_EQ(readBytes(profile), "image");
            EXPECT_EQ(resolveSaveTarget(link).path, profile);
        } else {
            // The link appears twice, first as the path the caller asked for, then as the link
            // that was refused. Here the two are the same.
            EXPECT_EQ(written.error(), "Unable to write to " + link + ": " + link +
                                           " is a link of another user in a shared folder "
                                           "(sticky and writable by everyone); it is not followed");
            EXPECT_EQ(readBytes(profile), "mine");
        }
    }
}

TEST_F(AtomicFilePosixTest, EveryLinkOnTheWayIsJudged) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs root";
    const std::string home = temp.file("home");
    MakeFolder(home, 0700, ::geteuid());
    writeBytes(home + "/.profile", "mine");
    const std::string shared = temp.file("shared");
    MakeFolder(shared, 01777, ::geteuid());
    // Another user's link to a folder, and the user's own link to another
    // user's link.
    const std::string folderLink = shared + "/pads";
    std::filesystem::create_symlink(home, folderLink);
    ASSERT_EQ(::lchown(folderLink.c_str(), kOtherUser, 0), 0);
    const std::string theirs = shared + "/theirs.hex";
    std::filesystem::create_symlink(home + "/.profile", theirs);
    ASSERT_EQ(::lchown(theirs.c_str(), kOtherUser, 0), 0);
    const std::string mine = temp.file("mine.hex");
    std::filesystem::create_symlink(theirs, mine);

    const std::string why = " is a link of another user in a shared folder (sticky and writable "
                            "by everyone); it is not followed";
    // The refused link is a folder in the middle of the path, while the last part is a plain file.
    // Judging the last part alone would let this save through.
    const Result throughFolder = writeFileAtomically(folderLink + "/.profile", "image");
    EXPECT_EQ(throughFolder.error(),
              "Unable to write to " + folderLink + "/.profile: " + folderLink + why);
    // The first link is the user's own and is followed; the second is refused. The message names
    // the path asked for and then the link that stopped it.
    const Result throughMine = writeFileAtomically(mine, "image");
    EXPECT_EQ(throughMine.error(), "Unable to write to " + mine + ": " + theirs + why);
    EXPECT_EQ(readBytes(home + "/.profile"), "mine");
    EXPECT_EQ(test::namesIn(home), std::vector<std::string>{".profile"});
}

TEST_F(AtomicFilePosixTest, TheTargetOfFollowedLinksIsNamedInFull) {
    ASSERT_EQ(::mkdir(temp.file("a").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(temp.file("b").c_str(), 0700), 0);
    // A relative link counts from the folder it lies in, so from a/ this leads to b/real.hex. That
    // file does not exist yet, and the target still has to be found.
    std::filesystem::create_symlink("../b/real.hex", temp.file("a/pad.hex"));
    std::filesystem::create_symlink("b", temp.file("folder"));
    std::filesystem::create_symlink("loop2", temp.file("loop1"));
    std::filesystem::create_symlink("loop1", temp.file("loop2"));
    struct Case {
        std::string path;
        std::string target;
        bool followed;
    } cases[] = {
        {temp.file("a/pad.hex"), temp.file("b/real.hex"), true},
        {temp.file("folder/new.hex"), temp.file("b/new.hex"), true},
        {temp.file("a/../folder/./x.hex"), temp.file("b/x.hex"), true},
        {temp.file("a/plain.hex"), temp.file("a/plain.hex"), false},
        {temp.file("a/../b/plain.hex"), temp.file("a/../b/plain.hex"), false},
        {temp.file("missing/x.hex"), temp.file("missing/x.hex"), false},
    };
    // A path that meets a link comes back cleaned, so "a/../folder/./x.hex" gives b/x.hex. Without
    // a link it comes back as written, even with ".." in it or a folder that is missing.
    for (const Case& c : cases) {
        const SaveTarget target = resolveSaveTarget(c.path);
        EXPECT_TRUE(target.result.ok()) << c.path;
        EXPECT_EQ(target.path, c.target) << c.path;
        EXPECT_EQ(target.followedLink, c.followed) << c.path;
    }
    // Creates b/real.hex through the link and leaves the link in place.
    ASSERT_TRUE(writeFileAtomically(temp.file("a/pad.hex"), "image").ok());
    EXPECT_EQ(readBytes(temp.file("b/real.hex")), "image");
    EXPECT_TRUE(std::filesystem::is_symlink(temp.file("a/pad.hex")));

    // loop1 and loop2 point at each other, so following them has to end in an error and not run
    // on.
    const Result loop = writeFileAtomically(temp.file("loop1"), "image");
    EXPECT_EQ(loop.error(),
              "Unable to write to " + temp.file("loop1") + ": Too many levels of symbolic links");
}

} // namespace
} // namespace tarvo
