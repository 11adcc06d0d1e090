#include "editor/window/logic/EditorSettingsFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tarvo {
namespace {

TEST(EditorSettingsFile, ReadsTheKeyLayout) {
    struct Case {
        const char* content; // nullptr: no file
        int layout;
    };
    const Case cases[] = {
        {nullptr, 24},
        {"[CONFIGURATION]\r\nNumber_of_Keys=48\r\n", 48},
        {"[CONFIGURATION]\r\nNumber_of_Keys=24\r\n", 24},
        // Any other number is the large layout.
        {"[CONFIGURATION]\r\nNumber_of_Keys=36\r\n", 48},
        {"[CONFIGURATION]\r\nNumber_of_Keys=0\r\n", 48},
        {"[CONFIGURATION]\r\nNumber_of_Keys=-24\r\n", 48},
        // No number is a missing key.
        {"[CONFIGURATION]\r\nNumber_of_Keys=many\r\n", 24},
        {"[CONFIGURATION]\r\nNumber_of_Keys=\r\n", 24},
        {"[CONFIGURATION]\r\n", 24},
        // Names match without regard to case.
        {"[configuration]\nNUMBER_OF_KEYS=48\n", 48},
        {"[OTHER]\r\nNumber_of_Keys=48\r\n", 24},
    };
    test::TempFolder folder;
    const std::string path = folder.file("KeywrightTarvo.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "no file");
        std::filesystem::remove(path);
        if (c.content != nullptr)
            test::writeBytes(path, c.content);
        EXPECT_EQ(ReadKeyLayout(path), c.layout);
    }
}

TEST(EditorSettingsFile, WritesANewFile) {
    test::TempFolder folder;
    const std::string path = folder.file("KeywrightTarvo.ini");
    ASSERT_TRUE(WriteKeyLayout(path, 48).ok());
    EXPECT_EQ(test::readBytes(path), "[CONFIGURATION]\r\nNumber_of_Keys=48\r\n");
    ASSERT_TRUE(WriteKeyLayout(path, 36).ok());
    EXPECT_EQ(test::readBytes(path), "[CONFIGURATION]\r\nNumber_of_Keys=24\r\n");
}

TEST(EditorSettingsFile, ChangesOnlyItsOwnLine) {
    test::TempFolder folder;
    const std::string path =
        folder.write("KeywrightTarvo.ini", "; mine\n[Window]\nLeft=10\n"
                                           "[CONFIGURATION]\nNumber_of_Keys=24\n"
                                           "Extra=1\n");
    ASSERT_TRUE(WriteKeyLayout(path, 48).ok());
    EXPECT_EQ(test::readBytes(path), "; mine\n[Window]\nLeft=10\n"
                                     "[CONFIGURATION]\nNumber_of_Keys=48\nExtra=1\n");
}

TEST(EditorSettingsFile, AFolderThatIsNotThereIsReported) {
    test::TempFolder folder;
    const Result written = WriteKeyLayout(folder.file("gone/KeywrightTarvo.ini"), 48);
    EXPECT_FALSE(written.ok());
    EXPECT_NE(written.error().find("gone/KeywrightTarvo.ini"), std::string::npos)
        << written.error();
}

} // namespace
} // namespace tarvo
