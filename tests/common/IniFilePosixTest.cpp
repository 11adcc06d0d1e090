/*
 * Checks loading and saving settings files where POSIX permissions, special files and links decide
 * the outcome. Each test sets up the file or folder with system calls, loads it into an IniFile,
 * changes a value in memory and saves. Where the save must be refused, the test looks at the error
 * text and then at the disk, since the old contents have to survive. Two tests depend on the user
 * they run as and skip themselves otherwise.
 */
#include "common/IniFile.h"

#include "tests/support/TempFolder.h"
#include "tests/support/TestSystem.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarvo;
using tarvo::test::readBytes;
using tarvo::test::TempFolder;
using tarvo::test::writeBytes;

namespace {

// What only POSIX systems have: permission bits, folders that bind by them,
// named pipes and devices.
class IniFilePosixOnDisk : public ::testing::Test {
  protected:
    TempFolder temp;
};

TEST_F(IniFilePosixOnDisk, SaveKeepsUntouchedBytesAndPermissions) {
    const std::string path = temp.file("pad.ckd");
    // The byte 0xE9 followed by a line feed is not valid UTF-8; it has to come back as the same
    // single byte.
    writeBytes(path, "[GLOBAL_PARAMETERS]\nModel_Number=Tarvo24\nUnknown=\xE9\n; note\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    IniFile ini = IniFile::load(path);
    ASSERT_TRUE(ini.existed());
    ini.writeInteger("GLOBAL_PARAMETERS", "Number_Of_Keys", 24);
    ASSERT_TRUE(ini.save().ok());

    // The new key goes after the last key line and before the comment, with the LF the file
    // already uses.
    EXPECT_EQ(readBytes(path), "[GLOBAL_PARAMETERS]\nModel_Number=Tarvo24\nUnknown=\xE9\n"
                               "Number_Of_Keys=24\n; note\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask leaves out the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1)
        << "no temporary file left behind";
}

TEST_F(IniFilePosixOnDisk, ReadOnlyFolderRefusesTheSave) {
    if (tarvo::test::PermissionsDoNotBind())
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    const std::string folder = temp.file("locked");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/KeywrightTarvo.ini";
    writeBytes(path, "[CONFIGURATION]\r\nNumber_of_Keys=24\r\n");
    // The file itself stays writable; without write permission on the folder no temporary file can
    // be created next to it.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    IniFile ini = IniFile::load(path);
    ini.writeInteger("CONFIGURATION", "Number_of_Keys", 48);
    // Only the save runs while the folder is locked. The mode is put back before the checks, so
    // the temporary folder can be cleared afterwards.
    const Result result = ini.save();
    ::chmod(folder.c_str(), 0755);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find("Permission denied"), std::string::npos) << result.error();
    EXPECT_EQ(readBytes(path), "[CONFIGURATION]\r\nNumber_of_Keys=24\r\n");
}

TEST_F(IniFilePosixOnDisk, WhatIsNotARegularFileIsRefusedAtOnce) {
    // A named pipe would block the reader for ever, a device would never end; the
    // settings of a program that meets one are its defaults, and nothing is
    // written over it.
    const std::string pipe = temp.file("KeywrightTarvo.ini");
    ASSERT_EQ(tarvo::test::MakeNamedPipe(pipe), 0);
    const std::string oversized = temp.file("big.ckd");
    // Extending with truncate makes a file one byte over the limit without writing 16 MB of data.
    ASSERT_EQ(::truncate(temp.write("big.ckd", "[A]\r\n").c_str(), IniFile::kMaxFileBytes + 1), 0);
    struct Refused {
        std::string path;
        const char* why;
    };
    for (const Refused& r :
         {Refused{pipe, "is not a regular file"}, Refused{"/dev/zero", "is not a regular file"},
          Refused{oversized, "is larger than 16777216 bytes"}}) {
        SCOPED_TRACE(r.path);
        IniFile ini = IniFile::load(r.path);
        // Something is there even though it was not read. Were it taken for a missing file, a save
        // would be free to create a new one in its place.
        EXPECT_TRUE(ini.existed());
        EXPECT_EQ(ini.loadError(), "Unable to read " + r.path + ": " + r.why);
        EXPECT_EQ(ini.readInteger("A", "k", 5), 5);
        ini.writeInteger("A", "k", 6);
        // The change is held in memory, but the load error bars the way to the disk, and its text
        // is the start of the save's own error.
        const Result saved = ini.save();
        EXPECT_FALSE(saved.ok());
        EXPECT_EQ(saved.error(), ini.loadError() + "; it is left as it is");
    }
    // The size shows that the refused save did not replace the file with the short document in
    // memory.
    EXPECT_EQ(std::filesystem::file_size(oversized), IniFile::kMaxFileBytes + 1);
}

// Both programs' settings files are saved through IniFile: a link another user
// placed in a shared folder does not lead a save to the user's own files.
TEST_F(IniFilePosixOnDisk, AnotherUsersLinkInASharedFolderRefusesTheSave) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs root";
    const std::string mine = temp.file("mine.txt");
    writeBytes(mine, "mine\n");
    const std::string shared = temp.file("shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    // mkdir filters its mode through the umask, so the sticky bit and write permission for
    // everyone are set in a second step.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string link = shared + "/TarvoLoad.ini";
    std::filesystem::create_symlink(mine, link);
    // lchown changes the owner of the link itself, where chown would follow it to the target.
    ASSERT_EQ(::lchown(link.c_str(), 61234, 0), 0); // a user id no account has

    IniFile ini = IniFile::load(link);
    ini.writeInteger("Com Port Configuration", "ComPort", 3);
    const Result saved = ini.save();
    EXPECT_EQ(saved.error(), "Unable to write to " + link + ": " + link +
                                 " is a link of another user in a shared folder (sticky and "
                                 "writable by everyone); it is not followed");
    EXPECT_EQ(readBytes(mine), "mine\n");
    // The one entry is the link: no temporary file was left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared), {}), 1);
}

} // namespace
