#pragma once

#include <string>
#include <vector>

namespace tarvo {
class TKeypadClass;
}

namespace tarvo::labels {

// What the paper insert of one key says (UTF-8).
struct KeyLabelText {
    int key = 0;           // the key's number as printed, 1..48 (the model's key index + 1)
    std::string levelOne;  // Level 1: its name, else its macro as the grid shows it
    std::string levelTwo;  // Level 2 likewise; empty when Level 2 says nothing
    bool levelKey = false; // a Shift Level or Toggle Level key: levelOne says which

    friend bool operator==(const KeyLabelText&, const KeyLabelText&) = default;
};

// The macro of a level of a key without a name is shown by the grid's display
// texts of its first codes; a longer macro ends in "…".
inline constexpr int kMacroCodesShown = 12;

// Each key of `layout` (24 or 48; any other value is taken as 24), in key
// order: its Level 1 text, and its Level 2 text when it has one. A level's text
// is its name, or, for a level without a name, its macro in the grid's text
// view (characters run together, named codes such as "CR" or "Dly 200" set
// apart by spaces), shortened. A Shift Level or Toggle Level key says
// "Shift Level" or "Toggle Level" and nothing else. Reads the keys without
// touching the model's selection.
std::vector<KeyLabelText> KeyLabelTexts(const TKeypadClass& keypad, int layout);

// The same keys with nothing on them: the texts of a blank template.
std::vector<KeyLabelText> BlankKeyLabelTexts(int layout);

} // namespace tarvo::labels
