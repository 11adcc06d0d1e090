#include "CharacterMap.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tarvo {
namespace {

struct CharacterCase {
    char32_t c;
    int keyNumber; // 0: ignored
};

void PrintTo(const CharacterCase& c, std::ostream* out) {
    *out << "character " << static_cast<unsigned>(c.c);
}

class CharacterMapTest : public testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterMapTest, GivesTheKeyThatTypesTheCharacter) {
    const CharacterCase& c = GetParam();
    EXPECT_EQ(KeyNumberOfCharacter(c.c), c.keyNumber);
    const std::optional<int> value = TypedCharacterValue(c.c);
    if (c.keyNumber == 0) {
        EXPECT_FALSE(value.has_value());
    } else {
        EXPECT_EQ(value, c.keyNumber);
    }
}

INSTANTIATE_TEST_SUITE_P(Ascii, CharacterMapTest,
                         testing::Values(
                             // Control characters: only Tab, carriage return and Escape have keys.
                             CharacterCase{9, 15}, CharacterCase{13, 28}, CharacterCase{27, 1},
                             CharacterCase{0, 0}, CharacterCase{1, 0}, CharacterCase{8, 0},
                             CharacterCase{10, 0}, CharacterCase{31, 0}, CharacterCase{127, 0},
                             // Both characters of a key give its number.
                             CharacterCase{'a', 30}, CharacterCase{'A', 30}, CharacterCase{'q', 16},
                             CharacterCase{'P', 25}, CharacterCase{'l', 38}, CharacterCase{'z', 44},
                             CharacterCase{'M', 50}, CharacterCase{'1', 2}, CharacterCase{'!', 2},
                             CharacterCase{'9', 10}, CharacterCase{'0', 11}, CharacterCase{')', 11},
                             CharacterCase{'@', 3}, CharacterCase{'^', 7}, CharacterCase{'&', 8},
                             CharacterCase{'_', 12}, CharacterCase{'=', 13}, CharacterCase{'{', 26},
                             CharacterCase{']', 27}, CharacterCase{'|', 43},
                             CharacterCase{'\\', 43}, CharacterCase{':', 39},
                             CharacterCase{'"', 40}, CharacterCase{'\'', 40},
                             CharacterCase{'<', 51}, CharacterCase{'>', 52}, CharacterCase{'?', 53},
                             CharacterCase{'~', 41}, CharacterCase{'`', 41}, CharacterCase{' ', 57},
                             // '*' and '+' come from the numeric pad, whatever the shift state.
                             CharacterCase{'*', 55}, CharacterCase{'+', 78}));

TEST(TypedCharacterTest, CharactersAbove127EnterTheirWindows1252Byte) {
    EXPECT_EQ(TypedCharacterValue(U'\u00e9'), 0xE9); // e acute
    EXPECT_EQ(TypedCharacterValue(U'\u00ff'), 0xFF);
    EXPECT_EQ(TypedCharacterValue(U'\u20ac'), 0x80); // euro sign
    EXPECT_EQ(TypedCharacterValue(U'\u2122'), 0x99); // trade mark
}

TEST(TypedCharacterTest, CharactersWithoutAByteEnterNothing) {
    EXPECT_FALSE(TypedCharacterValue(U'\u0080').has_value()); // C1 control; 0x80 is the euro
    EXPECT_FALSE(TypedCharacterValue(U'\u0101').has_value());
    // Values the model would read as a delay, an LED command or the literal prefix.
    EXPECT_FALSE(TypedCharacterValue(U'\u1032').has_value());
    EXPECT_FALSE(TypedCharacterValue(U'\u4009').has_value());
    EXPECT_FALSE(TypedCharacterValue(U'\u4040').has_value());
    EXPECT_FALSE(TypedCharacterValue(U'\U0001F600').has_value());
}

} // namespace
} // namespace tarvo
