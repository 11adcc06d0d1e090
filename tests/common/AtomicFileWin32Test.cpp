/*
 * Checks saves on Windows against handles and attributes that get in the way of replacing a file.
 * Most tests write the target into their own temporary folder, set up the obstacle with a direct
 * Win32 call, run writeFileAtomically and then look at the result and the bytes left on disk.
 * Handles are closed and attributes cleared before those checks, so that the test itself no longer
 * blocks the file it reads.
 */
#include "common/AtomicFile.h"

#include "common/Utf8Path.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <windows.h>

namespace tarvo {
namespace {

using test::readBytes;

// wchar_t is 16 bits wide on Windows, so UTF-16 units carry over one to one, surrogate pairs
// included.
std::wstring WinPath(const std::string& utf8) {
    const std::u16string text = Utf16FromUtf8(utf8);
    return std::wstring(text.begin(), text.end());
}

// What the Windows file system adds: other programs holding the file open,
// the read-only attribute, names beyond the ANSI code page.
class AtomicFileWin32Test : public ::testing::Test {
  protected:
    test::TempFolder temp;
};

TEST_F(AtomicFileWin32Test, ReplaceWaitsForAProgramThatHoldsTheTargetOpen) {
    const std::string path = temp.write("pad.ckd", "old");
    // A scanner's way of opening: others may read and write, but not remove.
    const HANDLE held =
        ::CreateFileW(WinPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Without FILE_SHARE_DELETE the target cannot be replaced until the handle closes, so the save
    // has to last out these 200 ms.
    std::thread scanner([held] {
        ::Sleep(200);
        ::CloseHandle(held);
    });
    const Result result = writeFileAtomically(path, "new\r\n");
    // The join comes before the ASSERT, which returns from the test on failure: destroying a
    // thread that is still joinable ends the program.
    scanner.join();
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(readBytes(path), "new\r\n");
}

TEST_F(AtomicFileWin32Test, AFileHeldForEverFailsWithoutLosingIt) {
    const std::string path = temp.write("pad.ckd", "old");
    const HANDLE held = ::CreateFileW(WinPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The handle stays open for the whole call, so waiting for it has to end at some point with an
    // error.
    const Result result = writeFileAtomically(path, "new");
    ::CloseHandle(held);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "Unable to write to " + path + ": Permission denied");
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PathFromUtf8(temp.path())),
                            std::filesystem::directory_iterator{}),
              1)
        << "no temporary file left behind";
}

TEST_F(AtomicFileWin32Test, ReadOnlyAttributeRefusesTheSave) {
    const std::string path = temp.write("pad.ckd", "old");
    ASSERT_TRUE(::SetFileAttributesW(WinPath(path).c_str(), FILE_ATTRIBUTE_READONLY));
    const Result result = writeFileAtomically(path, "new");
    ::SetFileAttributesW(WinPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "Unable to write to " + path + ": Permission denied");
    EXPECT_EQ(readBytes(path), "old");
}

TEST_F(AtomicFileWin32Test, NamesBeyondTheAnsiCodePageAndBothSeparators) {
    struct Case {
        const char* name;
        std::string (*spell)(const std::string& folder, const std::string& name);
    };
    // The first name is split into several literals because a hex escape takes in every hex digit
    // that follows: the b of "bersicht" and the d of "d.ckd" would become part of it.
    const Case cases[] = {
        {"\xC3\x9C"
         "bersicht p\xC3\xA4"
         "d.ckd",
         [](const std::string& f, const std::string& n) { return f + "/" + n; }},
        {"\xE6\x97\xA5\xE6\x9C\xAC.ckd",
         [](const std::string& f, const std::string& n) { return f + "/" + n; }},
        {"backslashes.ckd",
         [](const std::string& f, const std::string& n) {
             // The folder's separators are turned as well, so the whole path is spelled with
             // backslashes.
             std::string path = f + "/" + n;
             for (char& c : path)
                 if (c == '/')
                     c = '\\';
             return path;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.spell(temp.path(), c.name);
        const Result result = writeFileAtomically(path, "[KEY0]\r\n");
        ASSERT_TRUE(result.ok()) << result.error();
        EXPECT_EQ(readBytes(path), "[KEY0]\r\n");
    }
}

TEST_F(AtomicFileWin32Test, NextSaveRemovesLeftoversButNotAFileASaveHoldsOpen) {
    const std::string path = temp.write("pad.ckd", "old");
    temp.write(".pad.ckd.saving-a1b2c3", "half a definition");
    // Both leftovers fit the pattern of a temporary name and only the open handle tells them
    // apart: share mode 0 lets nobody else open or delete the file meanwhile.
    const std::string busy = temp.write(".pad.ckd.saving-b0sy00", "being written");
    const HANDLE held = ::CreateFileW(WinPath(busy).c_str(), GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // A leftover that cannot be removed must not fail the save.
    const Result result = writeFileAtomically(path, "new");
    ::CloseHandle(held);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(temp.file(".pad.ckd.saving-a1b2c3"))));
    EXPECT_TRUE(std::filesystem::exists(PathFromUtf8(busy)));
}

} // namespace
} // namespace tarvo
