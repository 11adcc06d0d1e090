/*
 * Pins down where the settings live below a documents folder and what create() does on disk. The
 * first test compares path strings without touching the file system; the others work in a
 * temporary folder and look at what exists after create(), including a repeated call and a failing
 * one.
 */
#include "common/SettingsFolder.h"

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace tarvo;
using tarvo::test::TempFolder;
using tarvo::test::writeBytes;

namespace fs = std::filesystem;

TEST(SettingsFolder, Paths) {
    // Trailing slashes must not be doubled in the result, so "/" and the empty string both lead to
    // "/Halvern/KeywrightTarvo".
    struct Case {
        const char* documents;
        const char* settings;
    } cases[] = {
        {"/home/ann/Documents", "/home/ann/Documents/Halvern/KeywrightTarvo"},
        {"/home/ann/Documents//", "/home/ann/Documents/Halvern/KeywrightTarvo"},
        {"", "/Halvern/KeywrightTarvo"},
        {"/", "/Halvern/KeywrightTarvo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsFolder(c.documents).path(), c.settings) << c.documents;

    const SettingsFolder folder("/d");
    EXPECT_EQ(folder.macroFilesFolder(), "/d/Halvern/KeywrightTarvo/Macro_Files");
    EXPECT_EQ(folder.keycapLabelsFolder(), "/d/Halvern/KeywrightTarvo/Keycap_Labels");
    EXPECT_EQ(folder.loaderSettingsFile(), "/d/Halvern/KeywrightTarvo/TarvoLoad.ini");
    EXPECT_EQ(folder.editorSettingsFile(), "/d/Halvern/KeywrightTarvo/KeywrightTarvo.ini");
    EXPECT_EQ(folder.portsFolder(), "/d/Halvern/KeywrightTarvo/ports");
}

TEST(SettingsFolder, CreatesMissingFoldersAndKeepsExistingOnes) {
    TempFolder temp;
    // The Documents folder does not exist yet, so create() has to make the missing parents too.
    const SettingsFolder folder(temp.file("Documents"));

    const Result first = folder.create();
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_TRUE(fs::is_directory(folder.macroFilesFolder()));
    EXPECT_TRUE(fs::is_directory(folder.keycapLabelsFolder()));
    // The ports folder has a path but is not made by create().
    EXPECT_FALSE(fs::exists(folder.portsFolder()));

    // A second create() must succeed on existing folders and leave a file inside them in place.
    writeBytes(folder.loaderSettingsFile(), "[Com Port Configuration]\r\nComPort=2\r\n");
    EXPECT_TRUE(folder.create().ok());
    EXPECT_TRUE(fs::exists(folder.loaderSettingsFile()));
}

TEST(SettingsFolder, LoaderSkipsTheKeycapFolder) {
    TempFolder temp;
    const SettingsFolder folder(temp.path());
    // Passing false leaves out the keycap folder, which the call without an argument makes.
    ASSERT_TRUE(folder.create(false).ok());
    EXPECT_TRUE(fs::is_directory(folder.macroFilesFolder()));
    EXPECT_FALSE(fs::exists(folder.keycapLabelsFolder()));
}

TEST(SettingsFolder, FileInTheWayIsReported) {
    TempFolder temp;
    const SettingsFolder folder(temp.path());
    // The parent must exist before a plain file can take the very name that create() needs for its
    // folder.
    fs::create_directories(temp.file("Halvern"));
    writeBytes(folder.path(), "not a folder");

    const Result result = folder.create();
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find(folder.path()), std::string::npos) << result.error();
}
