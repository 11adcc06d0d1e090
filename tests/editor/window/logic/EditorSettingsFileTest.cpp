/*
 * Checks how the editor's settings are read from and written to an INI file: the key layout in one
 * section, the paper and insert size of the key labels in another. Reading does not fail: a
 * missing file or an unusable value gives a default. Writing returns a Result and changes only the
 * lines it owns, so both groups of settings can share the file in either order of writing. The
 * tests compare whole file contents, line endings included.
 */
#include "editor/window/logic/EditorSettingsFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tarvo {
namespace {

// A missing key and a wrong number are different cases: "many" or an empty value gives the default
// 24, while any number other than 24, such as 36 or 0, gives 48.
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
        // All rows share one path, so the file of the row before must go first, or the "no file"
        // case could read an old one. Removing a file that is not there is no error.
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
    // Writing rounds the other way from reading: 36 is stored as 24, though a file that says 36 is
    // read as 48.
    ASSERT_TRUE(WriteKeyLayout(path, 36).ok());
    EXPECT_EQ(test::readBytes(path), "[CONFIGURATION]\r\nNumber_of_Keys=24\r\n");
}

// The file uses bare line feeds, and the changed line keeps that ending instead of the CR LF of a
// new file. The comment, the other section and the key after the layout stay in place.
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
    // The folder "gone" is not created by the write, and the error has to name the file.
    const Result written = WriteKeyLayout(folder.file("gone/KeywrightTarvo.ini"), 48);
    EXPECT_FALSE(written.ok());
    EXPECT_NE(written.error().find("gone/KeywrightTarvo.ini"), std::string::npos)
        << written.error();
}

// The limits 8 and 40 are themselves valid. A value outside them, such as 7.9 or 40.1, is not
// moved to the nearest limit but replaced by the default. Only plain decimal numbers with a point
// count, so "14,5", "14mm" and "1e1" fall back as well.
TEST(EditorSettingsFile, ReadsTheLabelSettings) {
    using labels::Paper;
    struct Case {
        const char* content; // nullptr: no file
        Paper paper;
        double insertMm;
    };
    const double fallback = labels::kDefaultInsertMm;
    const Case cases[] = {
        {nullptr, Paper::A4, fallback},
        // A file from before the labels: the layout only.
        {"[CONFIGURATION]\r\nNumber_of_Keys=48\r\n", Paper::A4, fallback},
        {"[KEY_LABELS]\r\nPaper=Letter\r\nInsert_mm=15.5\r\n", Paper::Letter, 15.5},
        {"[key_labels]\npaper=LETTER\ninsert_mm=12\n", Paper::Letter, 12},
        {"[KEY_LABELS]\nPaper=A4\nInsert_mm=8\n", Paper::A4, labels::kMinInsertMm},
        {"[KEY_LABELS]\nInsert_mm=40\n", Paper::A4, labels::kMaxInsertMm},
        // Each unreadable value falls back on its own default.
        {"[KEY_LABELS]\nPaper=A3\nInsert_mm=16\n", Paper::A4, 16},
        {"[KEY_LABELS]\nPaper=Letter\nInsert_mm=7.9\n", Paper::Letter, fallback},
        {"[KEY_LABELS]\nInsert_mm=40.1\n", Paper::A4, fallback},
        {"[KEY_LABELS]\nInsert_mm=-14\n", Paper::A4, fallback},
        {"[KEY_LABELS]\nInsert_mm=14,5\n", Paper::A4, fallback},
        {"[KEY_LABELS]\nInsert_mm=14mm\n", Paper::A4, fallback},
        {"[KEY_LABELS]\nInsert_mm=nan\n", Paper::A4, fallback},
        {"[KEY_LABELS]\nInsert_mm=1e1\n", Paper::A4, fallback},
        {"[KEY_LABELS]\nInsert_mm=\n", Paper::A4, fallback},
    };
    test::TempFolder folder;
    const std::string path = folder.file("KeywrightTarvo.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "no file");
        std::filesystem::remove(path);
        if (c.content != nullptr)
            test::writeBytes(path, c.content);
        const labels::LabelSettings settings = ReadLabelSettings(path);
        EXPECT_EQ(settings.paper, c.paper);
        EXPECT_DOUBLE_EQ(settings.insertMm, c.insertMm);
    }
}

TEST(EditorSettingsFile, LabelSettingsBesideTheLayout) {
    test::TempFolder folder;
    const std::string path =
        folder.write("KeywrightTarvo.ini", "[CONFIGURATION]\r\nNumber_of_Keys=48\r\n");
    // The size is stored with one decimal: 15.25 is written as 15.3, and 15.3 is what a later read
    // gives. The new section goes after the existing one and takes over its CR LF endings.
    ASSERT_TRUE(WriteLabelSettings(path, {labels::Paper::Letter, 15.25}).ok());
    EXPECT_EQ(test::readBytes(path), "[CONFIGURATION]\r\nNumber_of_Keys=48\r\n"
                                     "[KEY_LABELS]\r\nPaper=Letter\r\nInsert_mm=15.3\r\n");
    EXPECT_EQ(ReadKeyLayout(path), 48);
    EXPECT_EQ(ReadLabelSettings(path), (labels::LabelSettings{labels::Paper::Letter, 15.3}));

    // The layout written at close keeps the label settings.
    ASSERT_TRUE(WriteKeyLayout(path, 24).ok());
    // The second write replaces the values of the existing section, and the layout of 24 written
    // just before must survive it.
    ASSERT_TRUE(WriteLabelSettings(path, {labels::Paper::A4, 14}).ok());
    EXPECT_EQ(ReadLabelSettings(path), (labels::LabelSettings{labels::Paper::A4, 14}));
    EXPECT_EQ(ReadKeyLayout(path), 24);

    const Result written =
        WriteLabelSettings(folder.file("gone/KeywrightTarvo.ini"), labels::LabelSettings{});
    EXPECT_FALSE(written.ok());
    EXPECT_NE(written.error().find("gone/KeywrightTarvo.ini"), std::string::npos)
        << written.error();
}

} // namespace
} // namespace tarvo
