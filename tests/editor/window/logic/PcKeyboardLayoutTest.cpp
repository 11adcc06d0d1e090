/*
 * Checks the table of keys behind the on-screen PC keyboard. The tests go through the whole table
 * and look up single keys by number, to compare it with the key code table, the modifier flags,
 * the colours, hints and spoken names. The last test lays the keys out on a grid to prove that
 * they fit and do not overlap.
 */
#include "editor/window/logic/PcKeyboardLayout.h"
#include "editor/model/KeyCodeTable.h"
#include "editor/model/KeyboardStateSource.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace tarvo {
namespace {

TEST(PcKeyboardLayoutTest, HasEveryKeyOnceWithItsNumber) {
    const auto keys = OnScreenKeyboard();
    EXPECT_EQ(keys.size(), 74u);
    std::set<int> numbers;
    for (const OnScreenKey& key : keys) {
        EXPECT_TRUE(numbers.insert(key.keyNumber).second) << key.keyNumber;
        // Each key needs a row in the key code table; the colour test below reads that row without
        // checking for null.
        EXPECT_NE(FindKeyCodeRow(key.keyNumber), nullptr) << key.keyNumber;
    }
    // The numbers that differ from the scan codes.
    for (int number : {86, 87, 88, 100})
        EXPECT_EQ(numbers.count(number), 1u) << number;
    EXPECT_EQ(FindOnScreenKey(59), nullptr); // no function keys
}

TEST(PcKeyboardLayoutTest, ModifiersCarryTheirFlags) {
    struct Modifier {
        int key;
        std::uint8_t flag;
    };
    for (const Modifier& m :
         {Modifier{42, kLatchLShift}, Modifier{54, kLatchRShift}, Modifier{29, kLatchLCtrl},
          Modifier{87, kLatchRCtrl}, Modifier{58, kLatchCapsLock}}) {
        const OnScreenKey* key = FindOnScreenKey(m.key);
        ASSERT_NE(key, nullptr) << m.key;
        EXPECT_EQ(key->latchFlag, m.flag) << m.key;
        EXPECT_FALSE(key->green) << m.key;
    }
    // The loop above proves that the five modifiers have their flags; this count proves that no
    // other key has one.
    int modifiers = 0;
    for (const OnScreenKey& key : OnScreenKeyboard())
        modifiers += key.latchFlag != 0 ? 1 : 0;
    EXPECT_EQ(modifiers, 5);
}

TEST(PcKeyboardLayoutTest, CharacterKeysAreGreenButBackspaceAndDel) {
    for (const OnScreenKey& key : OnScreenKeyboard()) {
        // A key without a latch flag counts as a character key, which takes in Backspace (14) and
        // Delete (100) although they are not green.
        const bool character = key.latchFlag == 0;
        const bool erasing = key.keyNumber == 14 || key.keyNumber == 100;
        EXPECT_EQ(key.green, character && !erasing) << key.keyNumber;
        // Every character key enters a code.
        if (character) {
            // A negative Code would mean that the key has nothing to enter.
            EXPECT_GE(FindKeyCodeRow(key.keyNumber)->Code, 0) << key.keyNumber;
        }
    }
}

TEST(PcKeyboardLayoutTest, Hints) {
    EXPECT_EQ(FindOnScreenKey(14)->hint, "Click to add BS character, use keyboard to erase");
    EXPECT_EQ(FindOnScreenKey(100)->hint, "Click to add DEL character, use keyboard to erase");
    EXPECT_EQ(FindOnScreenKey(29)->hint, "Use Ctrl+Key to enter ASCII control codes");
    EXPECT_EQ(FindOnScreenKey(87)->hint, "Use Ctrl+Key to enter ASCII control codes");
}

TEST(PcKeyboardLayoutTest, SpokenNames) {
    const std::pair<int, const char*> cases[] = {
        {57, "Space"},     {58, "Caps Lock"},  {42, "Left Shift"}, {54, "Right Shift"},
        {29, "Left Ctrl"}, {87, "Right Ctrl"}, {28, "Enter"},      {86, "Keypad Enter"},
        {14, "Backspace"}, {100, "Delete"},    {1, "Escape"},      {15, "Tab"},
        {30, "A"},         {2, "1 (!)"},       {43, "\\ (|)"},     {40, "' (\")"},
        {71, "Keypad 7"},  {88, "Keypad /"},   {83, "Keypad ."},   {53, "/ (?)"},
    };
    for (const auto& [number, name] : cases)
        EXPECT_EQ(SpokenKeyName(*FindOnScreenKey(number)), name) << number;
    // Every key has a name, and no two keys share one.
    std::set<std::string> names;
    // The names above are samples; this loop covers the whole table, so two keys with the same
    // character, such as "/" and "Keypad /", must differ in their names.
    for (const OnScreenKey& key : OnScreenKeyboard()) {
        const std::string name = SpokenKeyName(key);
        EXPECT_FALSE(name.empty()) << key.keyNumber;
        EXPECT_TRUE(names.insert(name).second) << name;
    }
}

TEST(PcKeyboardLayoutTest, KeysDoNotOverlapAndFitTheKeyboard) {
    // Quarter-key cells of each row, marked by the keys that cover them.
    std::array<std::array<int, kKeyboardWidth4>, kKeyboardRows> cover{};
    for (const OnScreenKey& key : OnScreenKeyboard()) {
        // These two limits are ASSERTs because the loops below use the same numbers as indexes
        // into cover.
        ASSERT_LE(key.x4 + key.width4, kKeyboardWidth4) << key.keyNumber;
        ASSERT_LE(key.row + key.height, kKeyboardRows) << key.keyNumber;
        for (int row = key.row; row < key.row + key.height; ++row) {
            // Positions and widths count quarter keys: with x4 = 4 and width4 = 4 a key covers
            // cells 4 to 7.
            for (int x = key.x4; x < key.x4 + key.width4; ++x) {
                EXPECT_EQ(cover[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)], 0)
                    << key.keyNumber << " overlaps " << cover[row][x];
                // A covered cell holds the key's number, so that a later overlap can name both
                // keys; 0 marks a free cell.
                cover[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)] = key.keyNumber;
            }
        }
    }
}

} // namespace
} // namespace tarvo
