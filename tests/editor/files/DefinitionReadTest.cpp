/*
 * Checks how a definition file becomes a keypad, at three depths: the keypad-wide values that
 * ReadDefinition takes from INI bytes, the key number in a section's name, and LoadDefinitionFile
 * on real files. The load tests share the fixture's keypad, files and window, and the window
 * records its calls as text, so both the order of the updates and their absence can be checked. In
 * these cases a load either replaces the definition and updates the window, or leaves both as they
 * were.
 */
#include "editor/files/DefinitionFile.h"
#include "tests/editor/files/FileIOFixture.h"

#include <climits>
#include <filesystem>
#include <functional>

namespace tarvo {
namespace {

using test::Codes;
using test::FileIOTest;
using test::SetMacro;
using Calls = std::vector<std::string>;

// The keypad-wide values a read gives, with the reader's defaults.
struct Globals {
    int layout = 48;
    // A new keypad has a delay of 10, so a file that names no delay still changes it, to 0.
    std::int32_t delay = 0;
    int rollover = 2;
    int pacing = 2;
    int led1 = 3;
    int led2 = 0;
    int led3 = 0;
    int baud = 3;
    int word = 8;
    int prefix = 64;
    int opMode = 0;
    std::int32_t serial = 1;

    friend bool operator==(const Globals&, const Globals&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Globals& g) {
        return out << "layout " << g.layout << " delay " << g.delay << " rollover " << g.rollover
                   << " pacing " << g.pacing << " LEDs " << g.led1 << '/' << g.led2 << '/' << g.led3
                   << " baud " << g.baud << " word " << g.word << " prefix " << g.prefix << " mode "
                   << g.opMode << " serial " << g.serial;
    }
};

// The braces fill Globals by position, so the order must follow its fields; two int values swapped
// here would still compile. The layout is passed in because it comes from the read result, not
// from the keypad.
Globals GlobalsOf(const TKeypadClass& k, int layout) {
    return {layout,           k.DownloadDelay(), k.KeyRollOver(),  k.CharacterPacing(),
            k.LED1Behavior(), k.LED2Behavior(),  k.LED3Behavior(), k.BaudRate(),
            k.WordFormat(),   k.CmdPrefix(),     k.OpMode(),       k.CdcSerialNo()};
}

struct GlobalsCase {
    const char* lines;
    std::function<void(Globals&)> expect;
};

TEST(ReadDefinitionTest, CorrectsKeypadWideValues) {
    // Corrections differ by value. A rollover of 9 falls back to 2, while 0 is raised to 1; serial
    // numbers are held within 0 to 9999. Prefix 291 is 0x123 and keeps its low byte 0x23. Mode 55
    // becomes 0x30, where LED 1 keeps function 5; in mode 0x20 the same function becomes 0, as
    // does function 4 for LED 2 when no mode is given. The model name Keywright684 outranks the
    // key count, but only with its capital letter.
    const GlobalsCase cases[] = {
        {"", [](Globals&) {}},
        {"Model_Number=Keywright684\nNumber_Of_Keys=48", [](Globals& g) { g.layout = 24; }},
        {"Model_Number=keywright684\nNumber_Of_Keys=48", [](Globals&) {}},
        {"Model_Number=Tarvo24\nNumber_Of_Keys=48", [](Globals&) {}},
        {"Number_Of_Keys=36", [](Globals& g) { g.layout = 24; }},
        {"Number_Of_Keys=24", [](Globals& g) { g.layout = 24; }},
        {"Number_Of_Keys=many", [](Globals&) {}},
        {"Download_Delay=250", [](Globals& g) { g.delay = 250; }},
        {"Key_Roll_Over=9", [](Globals& g) { g.rollover = 2; }},
        {"Key_Roll_Over=0", [](Globals& g) { g.rollover = 1; }},
        {"Key_Roll_Over=6", [](Globals& g) { g.rollover = 6; }},
        {"Key_Roll_Over=258", [](Globals& g) { g.rollover = 2; }}, // low 8 bits: 2
        {"Key_Roll_Over=256", [](Globals& g) { g.rollover = 1; }}, // low 8 bits: 0
        {"Key_Roll_Over=abc", [](Globals&) {}},
        {"CDC_Serial_No=12345", [](Globals& g) { g.serial = 9999; }},
        {"CDC_Serial_No=-5", [](Globals& g) { g.serial = 0; }},
        {"CDC_Serial_No=4321", [](Globals& g) { g.serial = 4321; }},
        {"Operating_Mode=55\nLED_Function=5", [](Globals& g) { g.opMode = 0x30, g.led1 = 5; }},
        {"Operating_Mode=32\nLED_Function=5", [](Globals& g) { g.opMode = 0x20, g.led1 = 0; }},
        {"LED2_Function=4\nLED3_Function=3", [](Globals& g) { g.led3 = 3; }},
        {"Operating_Mode=48\nLED2_Function=6\nLED3_Function=9",
         [](Globals& g) { g.opMode = 0x30, g.led2 = 6, g.led3 = 9; }},
        {"Command_Prefix=291", [](Globals& g) { g.prefix = 0x23; }},
        {"Character_Pacing=200\nBaud_Rate=8\nWord_Format=21",
         [](Globals& g) { g.pacing = 200, g.baud = 8, g.word = 21; }},
    };
    for (const GlobalsCase& c : cases) {
        const IniFile ini = IniFile::fromBytes(std::string("[GLOBAL_PARAMETERS]\n") + c.lines);
        TKeypadClass keypad;
        const DefinitionReadResult read = ReadDefinition(ini, keypad);
        Globals expected;
        c.expect(expected);
        EXPECT_TRUE(read.ok);
        EXPECT_EQ(GlobalsOf(keypad, read.layout), expected) << c.lines;
    }
}

TEST(KeySectionNumberTest, ReadsTheRestOfTheNameAsADecimalInteger) {
    // The first three characters are dropped whatever they are, so ABC5 gives 5, while KE is too
    // short. The rest must be digits with at most a minus sign in front. A number too large for
    // int stops at INT_MAX. The key range is not checked here: 48 and -3 come back as they are,
    // and the load has to skip them.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"KEY0", 0},
        {"KEY47", 47},
        {"key5", 5},
        {"ABC5", 5},
        {"KEY007", 7},
        {"KEY48", 48},
        {"KEY-3", -3},
        {"KEY-0", 0},
        {"KEY99999999999", INT_MAX},
        {"KEY", std::nullopt},
        {"KE", std::nullopt},
        {"", std::nullopt},
        {"KEYX", std::nullopt},
        {"KEY 5", std::nullopt},
        {"KEY+5", std::nullopt},
        {"KEY5a", std::nullopt},
        {"KEY0x5", std::nullopt},
        {"KEY-", std::nullopt},
        {"Settings", std::nullopt},
    };
    for (const auto& [name, number] : cases)
        EXPECT_EQ(KeySectionNumber(name), number) << name;
}

TEST_F(FileIOTest, LoadsTheWorkedExampleAndBringsTheWindowUpToDate) {
    // The selection starts elsewhere, so the checks below show that a load goes back to the first
    // key and level.
    keypad.setKey(9);
    keypad.setLevel(1);
    const std::string path = test::GoldenPath("ab200-24keys.ckd");
    const WarnedResult result = files.LoadDefinitionFile(path);
    ASSERT_TRUE(result.ok()) << result.error();

    EXPECT_EQ(keypad.Key(), 0);
    EXPECT_EQ(keypad.Level(), 0);
    EXPECT_EQ(Codes(keypad), (std::vector<std::int32_t>{'a', 'b', 0x1032}));
    EXPECT_TRUE(keypad.CanAutoRepeat());
    EXPECT_EQ(keypad.DownloadDelay(), 10);
    // The whole list is compared, so an extra, missing or reordered call fails: the caption comes
    // first, the save path follows the cleared pending changes, and the layout comes last.
    EXPECT_EQ(window.calls,
              (Calls{"SetCaption KeywrightTarvo - ab200-24keys.ckd", "SelectLevelTab1",
                     "CopyDataToScreen 3", "ChangesPending false", "SetSavePath " + path,
                     "setGuiKeyLayout 24", "ChangeGuiLayout 24"}));
}

TEST_F(FileIOTest, FileWithoutKeySectionsLeavesEveryMacroEmpty) {
    SetMacro(keypad, 12, 1, {'x'}, true, "old");
    // SetMacro left key 12 selected, so this gives it a type that the load must also reset.
    keypad.setKeytype(ktShift);
    const std::string path =
        WriteFile("globals.ckd", "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=48\r\n");
    ASSERT_TRUE(files.LoadDefinitionFile(path).ok());

    for (int key = 0; key < kKeyCount; ++key) {
        keypad.setKey(static_cast<std::uint8_t>(key));
        EXPECT_EQ(keypad.Keytype(), ktNormal);
        for (int level = 0; level < kLevelCount; ++level) {
            keypad.setLevel(static_cast<std::uint8_t>(level));
            EXPECT_EQ(keypad.NumOfElements(), 0) << key << '/' << level;
            EXPECT_FALSE(keypad.CanAutoRepeat());
            EXPECT_EQ(keypad.GetMacroName(), "");
        }
    }
    EXPECT_EQ(window.calls.back(), "ChangeGuiLayout 48");
}

TEST_F(FileIOTest, PathWithoutAFileDoesNothing) {
    SetMacro(keypad, 3, 0, {'x'});
    std::filesystem::create_directory(temp.file("folder.ckd"));
    // A folder counts as no file, just like a missing path: the result is ok, and neither the
    // window nor the keypad changes.
    for (const std::string& path : {temp.file("missing.ckd"), temp.file("folder.ckd")}) {
        const WarnedResult result = files.LoadDefinitionFile(path);
        EXPECT_TRUE(result.ok()) << path;
        EXPECT_TRUE(window.calls.empty()) << path;
        keypad.setKey(3);
        EXPECT_EQ(Codes(keypad), std::vector<std::int32_t>{'x'}) << path;
    }
}

TEST_F(FileIOTest, SectionThatIsNoKeySectionLeavesEverythingAsItWas) {
    SetMacro(keypad, 3, 1, {'x'}, true, "kept");
    keypad.setDownloadDelay(77);
    // The settings and [KEY3] stand before the bad section and would change values set above: the
    // delay to 5, and the code at key 3, level 1 to 0x61. As neither may show, nothing can reach
    // the keypad until the section names are known to be good.
    const std::string path = WriteFile("bad.ckd", "[GLOBAL_PARAMETERS]\nDownload_Delay=5\n"
                                                  "[KEY3]\nLevel_2_Codes=61\n"
                                                  "[KEYX]\nLevel_1_Codes=62\n"
                                                  "[KEY4]\nLevel_1_Codes=63\n");
    const WarnedResult result = files.LoadDefinitionFile(path);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error(), path + ": [KEYX] is not a key section");
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(keypad.DownloadDelay(), 77);
    EXPECT_EQ(keypad.Key(), 3);
    EXPECT_EQ(keypad.Level(), 1);
    EXPECT_EQ(Codes(keypad), std::vector<std::int32_t>{'x'});
    EXPECT_EQ(keypad.GetMacroName(), "kept");
}

TEST_F(FileIOTest, SkipsSectionsOutsideTheKeysAndRepeatedKeyNumbers) {
    // Key numbers outside 0 to 47 are skipped without failing the file, unlike [KEYX]. ABC5 and
    // KEY05 both mean key 5 again, and the first section wins: its code 0x64 stays, and the
    // KeyType of [ABC5] is dropped along with its codes.
    const std::string path = WriteFile("odd.ckd", "[KEY0]\nLevel_1_Codes=61\n"
                                                  "[KEY48]\nKeyType=2\nLevel_1_Codes=62\n"
                                                  "[KEY-1]\nKeyType=1\nLevel_1_Codes=63\n"
                                                  "[KEY5]\nLevel_2_Codes=64\n"
                                                  "[ABC5]\nKeyType=2\nLevel_2_Codes=65\n"
                                                  "[KEY05]\nLevel_2_Codes=66\n"
                                                  "[KEY99999999999]\nLevel_1_Codes=67\n");
    ASSERT_TRUE(files.LoadDefinitionFile(path).ok());

    for (int key = 0; key < kKeyCount; ++key) {
        keypad.setKey(static_cast<std::uint8_t>(key));
        EXPECT_EQ(keypad.Keytype(), ktNormal) << key;
        for (int level = 0; level < kLevelCount; ++level) {
            keypad.setLevel(static_cast<std::uint8_t>(level));
            std::vector<std::int32_t> expected;
            if (key == 0 && level == 0)
                expected = {0x61};
            if (key == 5 && level == 1)
                expected = {0x64};
            EXPECT_EQ(Codes(keypad), expected) << key << '/' << level;
        }
    }
}

class CountingKeyboard : public KeyboardStateSource {
  public:
    std::uint8_t GetModifiers() const override {
        ++asked;
        return 0;
    }
    bool SystemCapsLockOn() const override { return false; }
    bool SystemShiftDown() const override { return false; }
    mutable int asked = 0;
};

TEST_F(FileIOTest, LoadKeepsTheHexViewAndTheKeyboardSource) {
    CountingKeyboard keyboard;
    keypad.setKeyboardState(&keyboard);
    keypad.bViewInHex = true;
    ASSERT_TRUE(files.LoadDefinitionFile(test::GoldenPath("ab200-24keys.ckd")).ok());

    EXPECT_TRUE(keypad.bViewInHex);
    std::int32_t position = 0;
    // Inserting a key makes the keypad ask for the modifiers, so the count shows whether it still
    // uses this keyboard after the load.
    keypad.InsertKey(position, 31);
    EXPECT_GT(keyboard.asked, 0);
}

} // namespace
} // namespace tarvo
