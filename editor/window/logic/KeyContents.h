#pragma once

#include "editor/model/KeypadClass.h"

#include <string>

namespace tarvo {

// What one key of the definition holds, as the keypad picture marks it on the
// key's button: a macro on either level, a name on either level, and whether
// it is one of the level keys.
enum class LevelKeyRole { None, Shift, Toggle };

struct KeyContents {
    bool levelOneMacro = false; // Level 1 has at least one code
    bool levelTwoMacro = false; // Level 2 has at least one code
    bool named = false;         // a name on Level 1 or Level 2
    LevelKeyRole levelKey = LevelKeyRole::None;

    // True when the key holds nothing that is marked.
    bool Empty() const { return *this == KeyContents{}; }
    friend bool operator==(const KeyContents&, const KeyContents&) = default;
};

// What key `key` (0..47) of `keypad` holds; nothing for any other index. Reads
// the key's data without touching the model's selection. Key types other than
// Shift Level and Toggle Level (a file may hold any value) are no level key.
KeyContents ContentsOfKey(const TKeypadClass& keypad, int key);

// What key `key` (0..47) of `keypad` holds, told in words for a screen reader:
// its number, its Level 1 name when it has one and the number of codes on each
// level ("Key 5: Copy, 3 codes; Level 2 empty"), or that it is a level key.
// Empty for any other index.
std::string SpokenKeyContents(const TKeypadClass& keypad, int key);

} // namespace tarvo
