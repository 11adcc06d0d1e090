/*
 * Checks two summaries of a key: flags that tell whether it holds codes, a name or a level role,
 * and a sentence for a screen reader. The tables build a key record from each row, store it in a
 * keypad with setKeyData and ask for the summary by key index. Key indexes run from 0 to 47, while
 * the spoken numbers start at 1. Further tests cover indexes outside the keypad and changes made
 * through the keypad's own editing calls.
 */
#include "editor/window/logic/KeyContents.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace tarvo {
namespace {

// One key as a file or the user may leave it: the first code of each level
// (none for an empty macro), a name on each level, the key type.
struct ContentsCase {
    const char* what;
    std::optional<std::int32_t> levelOneCode;
    std::optional<std::int32_t> levelTwoCode;
    std::string levelOneName;
    std::string levelTwoName;
    std::uint8_t type;
    KeyContents expected;
};

void PrintTo(const ContentsCase& c, std::ostream* out) {
    *out << c.what;
}

TKeyDataRec KeyOf(const ContentsCase& c) {
    TKeyDataRec data;
    // One code at position 0 is enough to make a macro non-empty; without it the record keeps the
    // empty macro it starts with.
    if (c.levelOneCode)
        data.Macro[0].Values[0] = *c.levelOneCode;
    if (c.levelTwoCode)
        data.Macro[1].Values[0] = *c.levelTwoCode;
    data.Macro[0].Name = c.levelOneName;
    data.Macro[1].Name = c.levelTwoName;
    // The row holds the type as a plain number, so that a value such as 7, which is neither
    // normal, Shift nor Toggle, can be tried too.
    data.KeyType = static_cast<TKeyType>(c.type);
    return data;
}

class KeyContentsTest : public testing::TestWithParam<ContentsCase> {};

TEST_P(KeyContentsTest, TellsWhatTheKeyHolds) {
    const ContentsCase& c = GetParam();
    TKeypadClass keypad;
    // Key 30 is not the selected key: the answer comes from the key asked for.
    keypad.setKeyData(30, KeyOf(c));
    EXPECT_EQ(ContentsOfKey(keypad, 30), c.expected);
    // Empty() has to agree with a comparison against a default KeyContents. A level key without
    // codes or names is therefore not empty, since its role alone sets it apart.
    EXPECT_EQ(ContentsOfKey(keypad, 30).Empty(), c.expected == KeyContents{});
    // The neighbouring key was never written, so this catches an answer taken from the wrong
    // index.
    EXPECT_TRUE(ContentsOfKey(keypad, 29).Empty());
    // Neither storing the record nor asking about it may move the selection from key 0.
    EXPECT_EQ(keypad.Key(), 0);
}

constexpr auto kNone = LevelKeyRole::None;

// The expected values are, in order: codes on Level 1, codes on Level 2, a name on either level,
// and the level role.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyContentsTest,
    testing::Values(
        ContentsCase{"empty key", {}, {}, "", "", ktNormal, {false, false, false, kNone}},
        ContentsCase{"a code on Level 1", 0x04, {}, "", "", ktNormal, {true, false, false, kNone}},
        // A delay command is a code like any other.
        ContentsCase{
            "a delay on Level 2", {}, 0x1000 + 50, "", "", ktNormal, {false, true, false, kNone}},
        ContentsCase{
            "codes on both levels", 0x04, 0x05, "", "", ktNormal, {true, true, false, kNone}},
        ContentsCase{
            "a name alone on Level 2", {}, {}, "", "Copy", ktNormal, {false, false, true, kNone}},
        ContentsCase{
            "a name on Level 1", {}, {}, "Paste", "", ktNormal, {false, false, true, kNone}},
        ContentsCase{
            "a blank name still is a name", {}, {}, " ", "", ktNormal, {false, false, true, kNone}},
        ContentsCase{"an empty Shift Level key",
                     {},
                     {},
                     "",
                     "",
                     ktShift,
                     {false, false, false, LevelKeyRole::Shift}},
        ContentsCase{"a Toggle Level key with a macro",
                     0x04,
                     {},
                     "",
                     "",
                     ktToggle,
                     {true, false, false, LevelKeyRole::Toggle}},
        // A file may hold any key type; only the two level keys are marked.
        ContentsCase{"key type 7 from a file", {}, {}, "", "", 7, {false, false, false, kNone}},
        ContentsCase{
            "everything", 0x04, 0x05, "A", "B", ktShift, {true, true, true, LevelKeyRole::Shift}}));

// 0 and 47 are the first and last valid keys. Both are filled, so that a wrong bound or an index
// forced into range would show up as a key that is not empty.
TEST(KeyContentsEdges, KeysOutsideTheKeypadHoldNothing) {
    TKeypadClass keypad;
    TKeyDataRec full;
    full.Macro[0].Values[0] = 0x04;
    full.KeyType = ktToggle;
    keypad.setKeyData(0, full);
    keypad.setKeyData(47, full);
    EXPECT_FALSE(ContentsOfKey(keypad, 0).Empty());
    EXPECT_FALSE(ContentsOfKey(keypad, 47).Empty());
    for (int key : {-1, 48, 255, 1000})
        EXPECT_TRUE(ContentsOfKey(keypad, key).Empty()) << key;
}

TEST(KeyContentsEdges, FollowsTheModelsOwnEdits) {
    TKeypadClass keypad;
    keypad.setKey(5);
    // Levels count from 0 here, so this selects Level 2, and the inserted code sets the second
    // flag.
    keypad.setLevel(1);
    std::int32_t position = 0;
    ASSERT_TRUE(keypad.InsertKey(position, 0x1000 + 10));
    EXPECT_EQ(ContentsOfKey(keypad, 5), (KeyContents{false, true, false, kNone}));
    // Taking out the only code must make the key empty again, with no trace of the edit left in
    // the summary.
    ASSERT_TRUE(keypad.RemoveKey(0));
    EXPECT_TRUE(ContentsOfKey(keypad, 5).Empty());
}

// A key's contents told in words, for each kind of key a screen reader meets.
struct SpokenCase {
    const char* what;
    int levelOneCodes;
    int levelTwoCodes;
    std::string levelOneName;
    std::string levelTwoName;
    std::uint8_t type;
    const char* expected;
};

void PrintTo(const SpokenCase& c, std::ostream* out) {
    *out << c.what;
}

class SpokenKeyContentsTest : public testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenKeyContentsTest, TellsNumberNameAndCodeCounts) {
    const SpokenCase& c = GetParam();
    TKeyDataRec data;
    // Codes are filled in from the front without gaps. With kMacroValueCount codes the array is
    // full, and the count must still come out as 256 with no free position behind the last code.
    for (int i = 0; i < c.levelOneCodes; ++i)
        data.Macro[0].Values[static_cast<std::size_t>(i)] = 0x04 + i;
    for (int i = 0; i < c.levelTwoCodes; ++i)
        data.Macro[1].Values[static_cast<std::size_t>(i)] = 0x04 + i;
    data.Macro[0].Name = c.levelOneName;
    data.Macro[1].Name = c.levelTwoName;
    data.KeyType = static_cast<TKeyType>(c.type);
    TKeypadClass keypad;
    // Index 4 is spoken as "Key 5".
    keypad.setKeyData(4, data);
    EXPECT_EQ(SpokenKeyContents(keypad, 4), c.expected);
}

// A single code is told as "1 code", other counts as "codes". For a Shift or Toggle Level key the
// role replaces everything else: the Shift row has two codes and the name X, yet only its role is
// told. Type 7 is told like a normal key.
INSTANTIATE_TEST_SUITE_P(
    Keys, SpokenKeyContentsTest,
    testing::Values(
        SpokenCase{"empty", 0, 0, "", "", ktNormal, "Key 5: empty; Level 2 empty"},
        SpokenCase{"named with codes", 3, 0, "Copy", "", ktNormal,
                   "Key 5: Copy, 3 codes; Level 2 empty"},
        SpokenCase{"one code each", 1, 1, "", "", ktNormal, "Key 5: 1 code; Level 2 1 code"},
        // Only the Level 1 name is told.
        SpokenCase{"name on Level 2 only", 0, 2, "", "Paste", ktNormal,
                   "Key 5: empty; Level 2 2 codes"},
        SpokenCase{"full macro", kMacroValueCount, 0, "", "", ktNormal,
                   "Key 5: 256 codes; Level 2 empty"},
        SpokenCase{"shift level key", 2, 0, "X", "", ktShift, "Key 5: Shift Level key"},
        SpokenCase{"toggle level key", 0, 0, "", "", ktToggle, "Key 5: Toggle Level key"},
        SpokenCase{"key type 7 from a file", 1, 0, "", "", 7, "Key 5: 1 code; Level 2 empty"}));

// Indexes 0 and 47 give the spoken numbers 1 and 48; an index outside gives an empty text, not an
// error.
TEST(SpokenKeyContentsEdges, KeysOutsideTheKeypadAreNotTold) {
    TKeypadClass keypad;
    EXPECT_EQ(SpokenKeyContents(keypad, 0), "Key 1: empty; Level 2 empty");
    EXPECT_EQ(SpokenKeyContents(keypad, 47), "Key 48: empty; Level 2 empty");
    for (int key : {-1, 48, 1000})
        EXPECT_EQ(SpokenKeyContents(keypad, key), "") << key;
}

} // namespace
} // namespace tarvo
