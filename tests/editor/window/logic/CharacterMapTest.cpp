#include "editor/model/TypedCharacter.h"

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
    using Kind = TypedEntry::Kind;
    EXPECT_EQ(TypedCharacterEntry(U'\u00e9', 0), (TypedEntry{Kind::Code, 0xE9})); // e acute
    EXPECT_EQ(TypedCharacterEntry(U'\u00ff', 0), (TypedEntry{Kind::Code, 0xFF}));
    EXPECT_EQ(TypedCharacterEntry(U'\u20ac', 0), (TypedEntry{Kind::Code, 0x80})); // euro sign
    EXPECT_EQ(TypedCharacterEntry(U'\u2122', 0), (TypedEntry{Kind::Code, 0x99})); // trade mark
}

TEST(TypedCharacterTest, CharactersWithoutAByteEnterNothing) {
    EXPECT_EQ(TypedCharacterEntry(U'\u0080', 0), TypedEntry{}); // C1 control; 0x80 is the euro
    EXPECT_EQ(TypedCharacterEntry(U'\u0101', 0), TypedEntry{});
    // Values the model would read as a delay, an LED command or the literal prefix.
    EXPECT_EQ(TypedCharacterEntry(U'\u1032', 0), TypedEntry{});
    EXPECT_EQ(TypedCharacterEntry(U'\u4009', 0), TypedEntry{});
    EXPECT_EQ(TypedCharacterEntry(U'\u4040', 0), TypedEntry{});
    EXPECT_EQ(TypedCharacterEntry(U'\U0001F600', 0), TypedEntry{});
}

TEST(TypedCharacterTest, WhatTheLayoutTypedIsWhatEnters) {
    using Kind = TypedEntry::Kind;
    constexpr std::uint8_t kNone = 0;
    constexpr std::uint8_t kLShift = 0x01;
    constexpr std::uint8_t kRCtrl = 0x08;
    constexpr std::uint8_t kCaps = 0x20;
    struct Case {
        const char* what;
        char32_t c;
        std::uint8_t latch;
        TypedEntry expected;
    } cases[] = {
        // German: '#', '/' and '=' sit where a US keyboard has '\', '7' and '0'.
        {"German #", '#', kNone, {Kind::Code, '#'}},
        {"German /", '/', kLShift, {Kind::Code, '/'}},
        {"German =", '=', kLShift, {Kind::Code, '='}},
        {"German sharp s", U'\u00df', kNone, {Kind::Code, 0xDF}},
        {"German section sign", U'\u00a7', kLShift, {Kind::Code, 0xA7}},
        {"German z (US y key)", 'z', kNone, {Kind::Code, 'z'}},
        // French: digits need Shift, the unshifted keys give accents.
        {"French e acute", U'\u00e9', kNone, {Kind::Code, 0xE9}},
        {"French 1 with Shift", '1', kLShift, {Kind::Code, '1'}},
        {"French ampersand", '&', kNone, {Kind::Code, '&'}},
        {"French euro", U'\u20ac', kNone, {Kind::Code, 0x80}},
        {"French a (US q key)", 'a', kNone, {Kind::Code, 'a'}},
        // Dvorak: punctuation where US has letters.
        {"Dvorak apostrophe", '\'', kNone, {Kind::Code, '\''}},
        {"Dvorak comma", ',', kNone, {Kind::Code, ','}},
        {"Dvorak capital O", 'O', kLShift, {Kind::KeyNumber, 24}},
        // "@" always enters as the literal prefix, whatever key typed it.
        {"@", '@', kNone, {Kind::Code, 0x4040}},
        {"@ with AltGr", '@', kNone, {Kind::Code, 0x4040}},
        // Keys without a character keep their key numbers.
        {"Tab", '\t', kNone, {Kind::KeyNumber, 15}},
        {"Enter", '\r', kLShift, {Kind::KeyNumber, 28}},
        {"Esc", 27, kNone, {Kind::KeyNumber, 1}},
        // On-screen Ctrl and Shift go on to the model's rules.
        {"on-screen Ctrl with c", 'c', kRCtrl, {Kind::KeyNumber, 46}},
        {"on-screen Ctrl with [", '[', kRCtrl, {Kind::KeyNumber, 26}},
        {"on-screen Caps Lock with a letter", 'q', kCaps, {Kind::KeyNumber, 16}},
        {"on-screen Caps Lock with a digit", '5', kCaps, {Kind::Code, '5'}},
        {"on-screen Ctrl with a character without key", U'\u00e9', kRCtrl, {Kind::Code, 0xE9}},
        // Nothing for control characters and characters without a byte.
        {"Ctrl+A from the PC keyboard", 1, kNone, {}},
        {"DEL", 127, kNone, {}},
        {"a character without a byte", U'\u0101', kNone, {}},
        {"a delay code's value", U'\u1032', kNone, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TypedCharacterEntry(c.c, c.latch), c.expected);
    }
}

} // namespace
} // namespace tarvo
