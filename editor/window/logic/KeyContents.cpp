#include "editor/window/logic/KeyContents.h"

#include "editor/model/MacroCodes.h"

namespace tarvo {

namespace {

bool HoldsCodes(const TMacroData& macro) {
    // The codes end at the first end marker.
    return macro.Values.front() != kEndMarker;
}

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

} // namespace

KeyContents ContentsOfKey(const TKeypadClass& keypad, int key) {
    if (key < 0 || key >= kKeyCount)
        return {};
    const TKeyDataRec& data = keypad.KeyData(static_cast<std::uint8_t>(key));
    KeyContents contents;
    contents.levelOneMacro = HoldsCodes(data.Macro[0]);
    contents.levelTwoMacro = HoldsCodes(data.Macro[1]);
    contents.named = !data.Macro[0].Name.empty() || !data.Macro[1].Name.empty();
    contents.levelKey = RoleOf(data.KeyType);
    return contents;
}

} // namespace tarvo
