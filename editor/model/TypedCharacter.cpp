/*
 * Finds the key that types a character and decides what a typed character enters.
 * TypedCharacterEntry looks the key up in a fixed table, then weighs it against the latch to
 * answer with a key number, a code or nothing. The model uses both functions too, so a change here
 * also alters InsertKey.
 */
#include "editor/model/TypedCharacter.h"

#include "common/Cp1252.h"
#include "editor/model/MacroCodes.h"

#include <array>

namespace tarvo {

namespace {

constexpr std::array<int, 128> BuildCharacterMap() {
    // Entries left at 0 mean no key. Both characters of a key share its number, as '!' and '1'
    // share 2.
    std::array<int, 128> map{};
    map[9] = 15;  // Tab
    map[13] = 28; // Enter
    map[27] = 1;  // Esc

    map[' '] = 57;
    map['!'] = 2;
    map['"'] = 40;
    map['#'] = 4;
    map['$'] = 5;
    map['%'] = 6;
    map['&'] = 8;
    map['\''] = 40;
    map['('] = 10;
    map[')'] = 11;
    map['*'] = 55; // numeric pad
    map['+'] = 78; // numeric pad
    map[','] = 51;
    map['-'] = 12;
    map['.'] = 52;
    map['/'] = 53;
    map['0'] = 11;
    for (int digit = 1; digit <= 9; ++digit)
        map['0' + digit] = digit + 1;
    map[':'] = 39;
    map[';'] = 39;
    map['<'] = 51;
    map['='] = 13;
    map['>'] = 52;
    map['?'] = 53;
    map['@'] = 3;
    map['['] = 26;
    map['\\'] = 43;
    map[']'] = 27;
    map['^'] = 7;
    map['_'] = 12;
    map['`'] = 41;
    map['{'] = 26;
    map['|'] = 43;
    map['}'] = 27;
    map['~'] = 41;

    // The letter keys, in the order of their key numbers.
    constexpr char kTopRow[] = "QWERTYUIOP"; // 16..25
    constexpr char kHomeRow[] = "ASDFGHJKL"; // 30..38
    constexpr char kBottomRow[] = "ZXCVBNM"; // 44..50
    struct LetterRow {
        const char* letters;
        int firstKey;
    };
    for (const LetterRow& row :
         {LetterRow{kTopRow, 16}, LetterRow{kHomeRow, 30}, LetterRow{kBottomRow, 44}}) {
        for (int i = 0; row.letters[i] != '\0'; ++i) {
            const int upper = row.letters[i];
            // The offset in the row is added to its first key: 'S' is second in the home row, so
            // 'S' and 's' give 31.
            map[static_cast<std::size_t>(upper)] = row.firstKey + i;
            map[static_cast<std::size_t>(upper - 'A' + 'a')] = row.firstKey + i;
        }
    }
    return map;
}

// Built at compile time, so constants in other source files can be initialised through
// KeyNumberOfCharacter in any order.
constexpr std::array<int, 128> kCharacterMap = BuildCharacterMap();

} // namespace

int KeyNumberOfCharacter(char32_t c) {
    if (c >= kCharacterMap.size())
        return 0;
    return kCharacterMap[c];
}

TypedEntry TypedCharacterEntry(char32_t c, std::uint8_t latch) {
    using Kind = TypedEntry::Kind;
    if (c == '\t' || c == '\r' || c == 27)
        return {Kind::KeyNumber, KeyNumberOfCharacter(c)};
    // Line feed ends here and enters nothing; only carriage return counts as Enter.
    if (c < 32 || c == 127)
        return {};
    const int key = KeyNumberOfCharacter(c);
    const bool ctrlLatched = (latch & kLatchCtrlMask) != 0;
    const bool shiftLatched = (latch & kLatchShiftMask) != 0;
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // Comes before the "@" test, so "@" with Ctrl latched goes out as key 3. With only Shift
    // latched, 'a' becomes key 30 but '1' still enters as byte 49.
    if (key != 0 && (ctrlLatched || (letter && shiftLatched)))
        return {Kind::KeyNumber, key};
    if (c == '@')
        return {Kind::Code, kLiteralPrefix};
    // The model would read some large code points as delay or LED commands,
    // so a character enters as its Windows-1252 byte or not at all.
    const int byte = c < 128 ? static_cast<int>(c) : unicodeToCp1252(c);
    if (byte < 0)
        return {};
    return {Kind::Code, byte};
}

} // namespace tarvo
