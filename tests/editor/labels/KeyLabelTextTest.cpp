// What each key's insert says, read from the model.

#include "editor/labels/KeyLabelText.h"
#include "editor/model/KeypadClass.h"
#include "editor/model/MacroCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::labels {
namespace {

// Puts `codes` and `name` on key `key` (0..47), level `level` (0..1).
void Put(TKeypadClass& keypad, int key, int level, const std::vector<std::int32_t>& codes,
         const std::string& name = "") {
    keypad.setKey(static_cast<std::uint8_t>(key));
    keypad.setLevel(static_cast<std::uint8_t>(level));
    std::int32_t position = 0;
    for (const std::int32_t code : codes)
        ASSERT_TRUE(keypad.InsertByte(position, code));
    keypad.SetMacroName(name);
}

KeyLabelText Label(int key, std::string one, std::string two = "", bool levelKey = false) {
    return KeyLabelText{key, std::move(one), std::move(two), levelKey};
}

TEST(KeyLabelTexts, GiveEveryKeyOfTheLayoutInOrder) {
    const TKeypadClass keypad;
    for (const int layout : {24, 48, 36}) {
        SCOPED_TRACE(layout);
        const std::vector<KeyLabelText> texts = KeyLabelTexts(keypad, layout);
        ASSERT_EQ(texts.size(), layout == 48 ? 48u : 24u);
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(texts[i], Label(static_cast<int>(i) + 1, ""));
        EXPECT_EQ(BlankKeyLabelTexts(layout), texts);
    }
}

TEST(KeyLabelTexts, SayTheNamesOrTheMacrosAsTheGridShowsThem) {
    TKeypadClass keypad;
    Put(keypad, 0, 0, {'c'}, "Copy");
    Put(keypad, 0, 1, {'v'}, "Paste");
    Put(keypad, 1, 0, {'H', 'i', 13, 'o', 'k'});
    Put(keypad, 2, 1, {kDelayBase + 50, kLed1On, 32, '@', kLiteralPrefix});
    Put(keypad, 3, 0, {0xE9, 0x80});
    Put(keypad, 4, 0, {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n'});
    Put(keypad, 5, 0, {'x'}, "Name wins");
    Put(keypad, 47, 1, {'z'});
    keypad.setKey(6);
    keypad.setLevel(1);

    const std::vector<KeyLabelText> texts = KeyLabelTexts(keypad, 48);
    EXPECT_EQ(texts[0], Label(1, "Copy", "Paste"));
    // Characters run together, named codes stand apart.
    EXPECT_EQ(texts[1], Label(2, "Hi CR ok"));
    EXPECT_EQ(texts[2], Label(3, "", "Dly 200 Led1 On Space @ @@"));
    // 128..255 are the characters of Windows-1252, in UTF-8.
    EXPECT_EQ(texts[3], Label(4, "\xC3\xA9\xE2\x82\xAC"));
    // Only the first codes, then an ellipsis.
    EXPECT_EQ(texts[4], Label(5, "abcdefghijkl\xE2\x80\xA6"));
    EXPECT_EQ(texts[5], Label(6, "Name wins"));
    EXPECT_EQ(texts[47], Label(48, "", "z"));
    // The model's selection is left alone.
    EXPECT_EQ(keypad.Key(), 6);
    EXPECT_EQ(keypad.Level(), 1);
}

TEST(KeyLabelTexts, LevelKeysSaySoAndNothingElse) {
    TKeypadClass keypad;
    Put(keypad, 0, 0, {'a'}, "Fn");
    Put(keypad, 0, 1, {'b'}, "Other");
    keypad.setKey(0);
    keypad.setKeytype(ktShift);
    keypad.setKey(1);
    keypad.setKeytype(ktToggle);
    // A key type no menu offers (a file may hold one) is an ordinary key.
    Put(keypad, 2, 0, {'q'});
    keypad.setKeytype(static_cast<TKeyType>(7));

    const std::vector<KeyLabelText> texts = KeyLabelTexts(keypad, 24);
    EXPECT_EQ(texts[0], Label(1, "Shift Level", "", true));
    EXPECT_EQ(texts[1], Label(2, "Toggle Level", "", true));
    EXPECT_EQ(texts[2], Label(3, "q"));
}

} // namespace
} // namespace tarvo::labels
