/*
 * Reduces one key's record to what the keypad picture needs, once as flags and once as spoken
 * text. Both public functions read the same record and share RoleOf and CodeCount, so picture and
 * speech agree on which keys are level keys and which macros are empty.
 */
#include "editor/window/logic/KeyContents.h"

#include "editor/model/MacroCodes.h"

namespace tarvo {

namespace {

LevelKeyRole RoleOf(TKeyType type) {
    switch (type) {
    case ktShift:
        return LevelKeyRole::Shift;
    case ktToggle:
        return LevelKeyRole::Toggle;
    default:
        return LevelKeyRole::None;
    }
}

// The codes before the first end marker.
int CodeCount(const TMacroData& macro) {
    // The size test comes first, so a macro without an end marker counts in full and is not read
    // past its end.
    int count = 0;
    while (count < static_cast<int>(macro.Values.size()) &&
           macro.Values[static_cast<std::size_t>(count)] != kEndMarker)
        ++count;
    return count;
}

std::string SpokenCodeCount(const TMacroData& macro) {
    const int count = CodeCount(macro);
    if (count == 0)
        return "empty";
    return std::to_string(count) + (count == 1 ? " code" : " codes");
}

} // namespace

KeyContents ContentsOfKey(const TKeypadClass& keypad, int key) {
    // Must come before the cast: as a byte, index 256 would wrap round to key 0.
    if (key < 0 || key >= kKeyCount)
        return {};
    const TKeyDataRec& data = keypad.KeyData(static_cast<std::uint8_t>(key));
    KeyContents contents;
    contents.levelOneMacro = CodeCount(data.Macro[0]) > 0;
    contents.levelTwoMacro = CodeCount(data.Macro[1]) > 0;
    contents.named = !data.Macro[0].Name.empty() || !data.Macro[1].Name.empty();
    contents.levelKey = RoleOf(data.KeyType);
    return contents;
}

std::string SpokenKeyContents(const TKeypadClass& keypad, int key) {
    if (key < 0 || key >= kKeyCount)
        return {};
    const TKeyDataRec& data = keypad.KeyData(static_cast<std::uint8_t>(key));
    std::string text = "Key " + std::to_string(key + 1) + ": ";
    // A level key returns from here, so any name or macros it also holds go unspoken.
    switch (RoleOf(data.KeyType)) {
    case LevelKeyRole::Shift:
        return text + "Shift Level key";
    case LevelKeyRole::Toggle:
        return text + "Toggle Level key";
    case LevelKeyRole::None:
        break;
    }
    // A name on Level 2 alone is not spoken, though it sets `named` in ContentsOfKey.
    if (!data.Macro[0].Name.empty())
        text += data.Macro[0].Name + ", ";
    return text + SpokenCodeCount(data.Macro[0]) + "; Level 2 " + SpokenCodeCount(data.Macro[1]);
}

} // namespace tarvo
