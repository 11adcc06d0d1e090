/*
 * Compares the text listing of a keypad definition with the exact text expected, for a whole
 * keypad, for one key and through the editor's command line. The table test builds each keypad in
 * memory, moves the selection and lists it, so it can also check that listing keeps the selection.
 * The command line tests look at the exit code, both output streams and the files left behind.
 * Keys and levels count from 0 in calls and from 1 in the listing.
 */
#include "editor/files/DefinitionListing.h"
#include "editor/files/EditorCli.h"
#include "tests/editor/files/FileIOFixture.h"

#include <sstream>

namespace tarvo {
namespace {

using test::SetMacro;

// The keypad-wide lines of a new definition in the 24-key layout.
const std::string kNewProperties = "Keys: 24\n"
                                   "Key rollover: 2\n"
                                   "Character pacing: 2 ms\n"
                                   "Download delay: 10 ms\n"
                                   "USB host mode: Default CDC virtual COM (0x00)\n"
                                   "LED 1: Power Indicator (3)\n"
                                   "LED 2: Off (0)\n"
                                   "LED 3: Off (0)\n"
                                   "RS232 baud rate: 9600 bit/s (3)\n"
                                   "RS232 word format: 8,N,1 (8)\n"
                                   "Command prefix: 0x40\n"
                                   "CDC serial number: 1\n";

struct ListingCase {
    const char* what;
    std::function<void(TKeypadClass&)> build;
    int layout;
    std::string expected;
};

TEST(DefinitionListingTest, ListsTheValuesAndEveryKeyThatHoldsAnything) {
    const ListingCase cases[] = {
        {"a new definition", [](TKeypadClass&) {}, 24, kNewProperties},
        {"codes in the grid's texts",
         [](TKeypadClass& k) {
             // The 11 bytes are 1 for 'A', 1 for 13, 3 for the delay 0x1032, 2 each for 0x4009 and
             // 0x4040, and 1 each for the space and 233. The delay's low byte counts steps of 4:
             // 0x32 is 50, listed as 200.
             SetMacro(k, 4, 1, {'A', 13, 0x1032, 0x4009, 0x4040, ' ', 233});
         },
         24,
         kNewProperties + "Key 5, level 2: type Normal, auto-repeat off, 11 of 100 bytes, name "
                          "\"\", macro \"A\" \"CR\" \"Dly 200\" \"Led1 On\" \"@@\" \"Space\" "
                          "\"\xC3\xA9\"\n"},
        {"a name, auto-repeat or a level key is listed without codes",
         [](TKeypadClass& k) {
             SetMacro(k, 0, 0, {}, false, "only a name");
             SetMacro(k, 1, 1, {}, true);
             // The type belongs to the key, not to a level, so this key is listed with both
             // levels, while the name and the auto-repeat above list just the level that has them.
             k.setKey(2);
             k.setKeytype(ktToggle);
         },
         24,
         kNewProperties +
             "Key 1, level 1: type Normal, auto-repeat off, 0 of 100 bytes, name \"only a "
             "name\", macro\n"
             "Key 2, level 2: type Normal, auto-repeat on, 0 of 100 bytes, name \"\", macro\n"
             "Key 3, level 1: type Toggle Level, auto-repeat off, 0 of 100 bytes, name \"\", "
             "macro\n"
             "Key 3, level 2: type Toggle Level, auto-repeat off, 0 of 100 bytes, name \"\", "
             "macro\n"},
        {"quotes, backslashes and control characters are escaped",
         [](TKeypadClass& k) {
             SetMacro(k, 0, 0, {'"', '\\', 0x81, 1, 127}, false, "say \"hi\"\\\t\x1B[2J");
         },
         24,
         kNewProperties + "Key 1, level 1: type Normal, auto-repeat off, 5 of 100 bytes, name "
                          "\"say \\\"hi\\\"\\\\\\x09\\x1B[2J\", macro \"\\\"\" \"\\\\\" "
                          "\"\\u0081\" \"^A  01h\" \"Del\"\n"},
        {"keys past the layout are left out",
         [](TKeypadClass& k) {
             // Index 23 is key 24, the last of this layout; index 30 would be key 31 and has to be
             // missing from the text.
             SetMacro(k, 23, 0, {'x'});
             SetMacro(k, 30, 0, {'y'});
         },
         24,
         kNewProperties +
             "Key 24, level 1: type Normal, auto-repeat off, 1 of 100 bytes, name \"\", macro "
             "\"x\"\n"},
        {"the keyboard host mode names the LEDs its way",
         [](TKeypadClass& k) {
             k.setOpMode(0x30);
             k.setLED1Behavior(led_VSLevel_KBCaps);
             k.setLED2Behavior(led_KBScroll);
             // Values without a known name, here and for the baud rate and the key type, must
             // still be listed with their number.
             k.setLED3Behavior(static_cast<TLEDBehavior>(9));
             k.setBaudRate(12);
             k.setWordFormat(6);
             k.setCmdPrefix(0x23);
             // SetMacro leaves key index 47 selected, so the type set next goes to that key.
             SetMacro(k, 47, 0, {0x1001});
             k.setKeytype(static_cast<TKeyType>(7));
         },
         48,
         "Keys: 48\n"
         "Key rollover: 2\n"
         "Character pacing: 2 ms\n"
         "Download delay: 10 ms\n"
         "USB host mode: PC keyboard USB HID (0x30)\n"
         "LED 1: Caps Lock (1)\n"
         "LED 2: Scroll Lock (6)\n"
         "LED 3: unknown (9)\n"
         "RS232 baud rate: unknown (12)\n"
         "RS232 word format: 7,O,1 (6)\n"
         "Command prefix: 0x23\n"
         "CDC serial number: 1\n"
         "Key 48, level 1: type Type 7, auto-repeat off, 3 of 100 bytes, name \"\", macro "
         "\"Dly 4\"\n"
         "Key 48, level 2: type Type 7, auto-repeat off, 0 of 100 bytes, name \"\", macro\n"},
    };
    for (const ListingCase& c : cases) {
        SCOPED_TRACE(c.what);
        TKeypadClass keypad;
        c.build(keypad);
        // No build leaves this selection behind, so a listing that moves through the keys has to
        // put it back.
        keypad.setKey(3);
        keypad.setLevel(1);
        EXPECT_EQ(DefinitionListing(keypad, c.layout), c.expected);
        EXPECT_EQ(keypad.Key(), 3) << "the selection is kept";
        EXPECT_EQ(keypad.Level(), 1);
    }
}

TEST(DefinitionListingTest, AKeyListingHasBothLevels) {
    TKeypadClass keypad;
    SetMacro(keypad, 6, 1, {'q'}, false, "Q");
    // Level 1 is listed although it holds nothing; the whole listing leaves out such a level for a
    // key of type Normal.
    EXPECT_EQ(KeyListing(keypad, 6),
              "Key 7, level 1: type Normal, auto-repeat off, 0 of 100 bytes, name \"\", macro\n"
              "Key 7, level 2: type Normal, auto-repeat off, 1 of 100 bytes, name \"Q\", macro "
              "\"q\"\n");
}

class ListCommandTest : public test::FileIOTest {};

TEST_F(ListCommandTest, ListsAFileAndWritesNothing) {
    const std::string path = WriteFile("pad.ckd", "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=48\r\n"
                                                  "Key_Roll_Over=4\r\n[KEY9]\r\nKeyType=1\r\n"
                                                  "Level_1_Codes=6162\r\nLevel_1_Name=ab\r\n");
    std::ostringstream out;
    std::ostringstream err;
    // This folder does not exist yet, so the check at the end can tell whether the command created
    // it.
    const std::string documents = temp.path() + "/elsewhere";
    EXPECT_EQ(RunEditorCommandLine({"--list", path}, documents, out, err), kCliSuccess);
    EXPECT_EQ(err.str(), "");
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("Keys: 48\nKey rollover: 4\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nKey 10, level 1: type Shift Level, auto-repeat off, 2 of 100 bytes, "
                        "name \"ab\", macro \"a\" \"b\"\n"
                        "Key 10, level 2: type Shift Level, auto-repeat off, 0 of 100 bytes, "
                        "name \"\", macro\n"),
              std::string::npos)
        << text;
    EXPECT_FALSE(std::filesystem::exists(temp.file("pad.hex")));
    EXPECT_FALSE(std::filesystem::exists(documents));
}

TEST_F(ListCommandTest, AMissingFileFails) {
    std::ostringstream out;
    std::ostringstream err;
    const std::string path = temp.file("none.ckd");
    // LoadDefinitionFile reports success for a missing path, so the command must not take that
    // result alone as proof that there was a file to list.
    EXPECT_EQ(RunEditorCommandLine({"--list", path}, temp.path(), out, err), kCliFailure);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "KeywrightTarvo: " + path + ": no such file\n");
}

} // namespace
} // namespace tarvo
