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
    if (c.levelOneCode)
        data.Macro[0].Values[0] = *c.levelOneCode;
    if (c.levelTwoCode)
        data.Macro[1].Values[0] = *c.levelTwoCode;
    data.Macro[0].Name = c.levelOneName;
    data.Macro[1].Name = c.levelTwoName;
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
    EXPECT_EQ(ContentsOfKey(keypad, 30).Empty(), c.expected == KeyContents{});
    EXPECT_TRUE(ContentsOfKey(keypad, 29).Empty());
    EXPECT_EQ(keypad.Key(), 0);
}

constexpr auto kNone = LevelKeyRole::None;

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
    keypad.setLevel(1);
    std::int32_t position = 0;
    ASSERT_TRUE(keypad.InsertKey(position, 0x1000 + 10));
    EXPECT_EQ(ContentsOfKey(keypad, 5), (KeyContents{false, true, false, kNone}));
    ASSERT_TRUE(keypad.RemoveKey(0));
    EXPECT_TRUE(ContentsOfKey(keypad, 5).Empty());
}

} // namespace
} // namespace tarvo
