/*
 * Saves keypad definitions through FileIO and checks the files, images, window calls and selection
 * that result. A save writes the model to the definition file and notes the level keys;
 * WriteUserDataImage then puts those slots into the image, so the tests save first and write the
 * image second. Round trips load the file into a second model and window. FailedSaveTest starts
 * from a good save, adds edits and checks that a refused write leaves selection, window and slots
 * alone.
 */
#include "common/IniFile.h"
#include "editor/files/UserDataImage.h"
#include "tests/editor/files/FileIOFixture.h"

#include <sys/stat.h>

namespace tarvo {
namespace {

using test::Codes;
using test::FileIOTest;
using test::PlainBytes;
using test::readBytes;
using test::SetMacro;
using Calls = std::vector<std::string>;

TEST_F(FileIOTest, SavesTheWorkedExampleByteForByte) {
    SetMacro(keypad, 0, 0, {'a', 'b', 0x1032}, true);
    // The selection is parked away from the edited key 0, level 0, so the checks below catch a
    // save that walks the keys and does not put the selection back.
    keypad.setKey(4);
    keypad.setLevel(1);
    const std::string path = temp.file("pad.ckd");
    const Result result = files.SaveDefinitionFile(path);
    ASSERT_TRUE(result.ok()) << result.error();

    EXPECT_EQ(readBytes(path), readBytes(test::GoldenPath("ab200-24keys.ckd")));
    EXPECT_EQ(window.calls, (Calls{"SetCaption KeywrightTarvo - pad.ckd", "ChangesPending false"}));
    EXPECT_EQ(keypad.Key(), 4);
    EXPECT_EQ(keypad.Level(), 1);

    ASSERT_TRUE(files.WriteUserDataImage(HexPathFor(path)).ok());
    EXPECT_EQ(readBytes(temp.file("pad.hex")), readBytes(test::GoldenPath("ab200-24keys.hex")));
}

// A model with something different in every key, level and property.
void FillModel(TKeypadClass& keypad) {
    for (int key = 0; key < kKeyCount; ++key) {
        for (int level = 0; level < kLevelCount; ++level) {
            std::vector<std::int32_t> codes = PlainBytes((key * 7 + level * 13) % 60);
            if (key % 3 == 0)
                codes.insert(codes.begin(), {0x1000 + key, 0x4040, 0x4005 + key % 9});
            // Auto-repeat follows the parity of key + level, so neighbouring levels of one key
            // differ and a mix-up of levels shows. Every fourth key has an empty name, the others
            // a name with non-ASCII letters.
            SetMacro(keypad, key, level, codes, (key + level) % 2 == 1,
                     key % 4 == 0 ? "" : "Macro " + std::to_string(key) + " Grüße");
        }
        keypad.setKeytype(static_cast<TKeyType>(key % 3));
    }
    keypad.setDownloadDelay(123);
    keypad.setKeyRollOver(5);
    keypad.setCharacterPacing(7);
    keypad.setLED1Behavior(led_KBScroll);
    keypad.setLED2Behavior(led_KBPower);
    keypad.setLED3Behavior(led_KBMacro);
    keypad.setBaudRate(7);
    keypad.setWordFormat(0x15);
    keypad.setOpMode(0x30);
    keypad.setCdcSerialNo(4321);
}

// Walks both models in step, because the accessors read whatever key and level is selected. It
// moves the selection of a and b, so a caller that needs its own must set it again.
void ExpectSameDefinition(TKeypadClass& a, TKeypadClass& b, int keys) {
    EXPECT_EQ(a.DownloadDelay(), b.DownloadDelay());
    EXPECT_EQ(a.KeyRollOver(), b.KeyRollOver());
    EXPECT_EQ(a.CharacterPacing(), b.CharacterPacing());
    EXPECT_EQ(a.LED1Behavior(), b.LED1Behavior());
    EXPECT_EQ(a.LED2Behavior(), b.LED2Behavior());
    EXPECT_EQ(a.LED3Behavior(), b.LED3Behavior());
    EXPECT_EQ(a.BaudRate(), b.BaudRate());
    EXPECT_EQ(a.WordFormat(), b.WordFormat());
    EXPECT_EQ(a.CmdPrefix(), b.CmdPrefix());
    EXPECT_EQ(a.OpMode(), b.OpMode());
    EXPECT_EQ(a.CdcSerialNo(), b.CdcSerialNo());
    for (int key = 0; key < keys; ++key) {
        a.setKey(static_cast<std::uint8_t>(key));
        b.setKey(static_cast<std::uint8_t>(key));
        EXPECT_EQ(a.Keytype(), b.Keytype()) << key;
        for (int level = 0; level < kLevelCount; ++level) {
            a.setLevel(static_cast<std::uint8_t>(level));
            b.setLevel(static_cast<std::uint8_t>(level));
            EXPECT_EQ(Codes(a), Codes(b)) << key << '/' << level;
            EXPECT_EQ(a.CanAutoRepeat(), b.CanAutoRepeat()) << key << '/' << level;
            EXPECT_EQ(a.GetMacroName(), b.GetMacroName()) << key << '/' << level;
        }
    }
}

TEST_F(FileIOTest, WhatIsSavedReadsBackTheSame) {
    FillModel(keypad);
    window.layout = 48;
    const std::string path = temp.file("full.ckd");
    ASSERT_TRUE(files.SaveDefinitionFile(path).ok());

    TKeypadClass other;
    // The window starts at 24, so 48 after the load has to come from the file.
    test::FakeWindow otherWindow{24};
    FileIO otherFiles(other, otherWindow, settings);
    ASSERT_TRUE(otherFiles.LoadDefinitionFile(path).ok());
    EXPECT_EQ(otherWindow.layout, 48);
    ExpectSameDefinition(keypad, other, kKeyCount);

    // Saving what was read gives the same file.
    const std::string again = temp.file("again.ckd");
    ASSERT_TRUE(otherFiles.SaveDefinitionFile(again).ok());
    EXPECT_EQ(readBytes(again), readBytes(path));
}

// A save rewrites the sections of the keys in the window's layout and keeps the others in an
// existing file. The 48-key save puts keys 2, 30 and 47 in place; the 24-key save then replaces
// only key 2 among them.
TEST_F(FileIOTest, Saving24KeysOverA48KeyFileKeepsKeys24To47) {
    window.layout = 48;
    SetMacro(keypad, 30, 0, {'q'}, true, "thirty");
    SetMacro(keypad, 47, 1, {'z'});
    SetMacro(keypad, 2, 0, {'a'});
    const std::string path = temp.file("pad.ckd");
    ASSERT_TRUE(files.SaveDefinitionFile(path).ok());

    TKeypadClass small;
    SetMacro(small, 2, 0, {'b'});
    test::FakeWindow smallWindow{24};
    FileIO smallFiles(small, smallWindow, settings);
    ASSERT_TRUE(smallFiles.SaveDefinitionFile(path).ok());

    const IniFile ini = IniFile::load(path);
    EXPECT_EQ(ini.readString("GLOBAL_PARAMETERS", "Number_Of_Keys", ""), "24");
    EXPECT_EQ(ini.readString("KEY30", "Level_1_Codes", ""), "71");
    // One global section plus 48 key sections, although the file now says 24 keys.
    EXPECT_EQ(ini.sections().size(), 1u + 48u);

    TKeypadClass read;
    test::FakeWindow readWindow{48};
    FileIO readFiles(read, readWindow, settings);
    ASSERT_TRUE(readFiles.LoadDefinitionFile(path).ok());
    // The layout follows the stored count, yet keys 30 and 47 are still loaded into the model.
    EXPECT_EQ(readWindow.layout, 24);
    read.setKey(2);
    EXPECT_EQ(Codes(read), std::vector<std::int32_t>{'b'});
    read.setKey(30);
    EXPECT_EQ(Codes(read), std::vector<std::int32_t>{'q'});
    EXPECT_EQ(read.GetMacroName(), "thirty");
    read.setKey(47);
    read.setLevel(1);
    EXPECT_EQ(Codes(read), std::vector<std::int32_t>{'z'});
}

TEST_F(FileIOTest, SaveNotesTheLevelKeysForTheImage) {
    for (int key : {2, 7, 11}) {
        keypad.setKey(static_cast<std::uint8_t>(key));
        keypad.setKeytype(ktToggle);
    }
    keypad.setKey(4);
    keypad.setKeytype(ktShift);
    // Changing key types does not touch the slots; the save below works them out.
    EXPECT_EQ(files.Slots(), LevelKeySlots{});

    const std::string path = temp.file("pad.ckd");
    ASSERT_TRUE(files.SaveDefinitionFile(path).ok());
    // Three toggle keys share two slots: the first, 2, and the last, 11, are kept and 7 drops out.
    // The single shift key 4 fills the third slot, and the fourth holds 0x80.
    EXPECT_EQ(files.Slots(), (LevelKeySlots{2, 11, 4, 0x80}));

    ASSERT_TRUE(files.WriteUserDataImage(HexPathFor(path)).ok());
    const std::string hex = readBytes(HexPathFor(path));
    // Each image byte takes six characters: a quote, two hex digits, a quote, CR and LF. Offset 5
    // * 6 = 30 skips five bytes, and the next 24 characters hold the four slots, with key 11 as
    // 0B.
    EXPECT_EQ(hex.substr(5 * 6, 4 * 6), "\"02\"\r\n\"0B\"\r\n\"04\"\r\n\"80\"\r\n");
}

// What a failed save must leave alone.
class FailedSaveTest : public FileIOTest {
  protected:
    void SetUp() override {
        FileIOTest::SetUp();
        SetMacro(keypad, 7, 0, {'a'});
        keypad.setKeytype(ktToggle);
        ASSERT_TRUE(files.SaveDefinitionFile(temp.file("first.ckd")).ok());
        ASSERT_TRUE(files.WriteUserDataImage(temp.file("first.hex")).ok());
        // The slots and the emptied call list are the baseline for ExpectNothingChanged, so both
        // are set after the good save, which makes window calls of its own.
        savedSlots = files.Slots();
        window.calls.clear();

        // Pending edits: another toggle key, and the window on key 9 level 2.
        SetMacro(keypad, 3, 0, {'b'});
        // Key 3 comes before the saved toggle key 7, so working out the slots again would change
        // them and savedSlots would no longer match.
        keypad.setKeytype(ktToggle);
        keypad.setKey(9);
        keypad.setLevel(1);
    }

    void ExpectNothingChanged(const WarnedResult& result, const std::string& path) {
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.error().find(path), std::string::npos) << result.error();
        EXPECT_TRUE(window.calls.empty()) << "no caption, definition stays marked changed";
        EXPECT_EQ(keypad.Key(), 9);
        EXPECT_EQ(keypad.Level(), 1);
        EXPECT_EQ(files.Slots(), savedSlots);
    }

    LevelKeySlots savedSlots;
};

TEST_F(FailedSaveTest, ReadOnlyDefinitionStaysWhole) {
    const std::string path =
        WriteFile("locked.ckd", "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=48\r\n");
    ::chmod(path.c_str(), 0444);
    ExpectNothingChanged(files.SaveDefinitionFile(path), path);
    EXPECT_EQ(readBytes(path), "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=48\r\n");
}

TEST_F(FailedSaveTest, MissingFolderIsReported) {
    const std::string path = temp.file("no such folder/pad.ckd");
    ExpectNothingChanged(files.SaveDefinitionFile(path), path);
}

TEST_F(FailedSaveTest, ReadOnlyImageStaysWholeAndLoaderSettingsUntouched) {
    // An image write also updates DownloadDelay in an existing loader settings file, so the value
    // 99 must survive when the image is refused.
    const std::string settingsText =
        "[Com Port Configuration]\r\nComPort=3\r\nDownloadDelay=99\r\n";
    test::writeBytes(settings.loaderSettingsFile(), settingsText);
    const std::string hexPath = temp.file("first.hex");
    const std::string before = readBytes(hexPath);
    ::chmod(hexPath.c_str(), 0444);

    const WarnedResult result = files.WriteUserDataImage(hexPath);
    ExpectNothingChanged(result, hexPath);
    EXPECT_EQ(readBytes(hexPath), before);
    EXPECT_EQ(readBytes(settings.loaderSettingsFile()), settingsText);
}

TEST_F(FailedSaveTest, ImageInAMissingFolderIsReported) {
    const std::string path = temp.file("no such folder/pad.hex");
    ExpectNothingChanged(files.WriteUserDataImage(path), path);
}

} // namespace
} // namespace tarvo
