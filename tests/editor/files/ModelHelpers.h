#pragma once

#include "editor/model/KeypadClass.h"
#include "editor/model/MacroCodes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::test {

// The codes of the model's current macro, up to its end marker.
inline std::vector<std::int32_t> Codes(const TKeypadClass& keypad) {
    std::vector<std::int32_t> codes;
    for (std::int32_t code : keypad.CurrentMacro().Values) {
        if (code == kEndMarker)
            break;
        codes.push_back(code);
    }
    return codes;
}

// Makes key/level current and fills its macro with `codes`.
inline void SetMacro(TKeypadClass& keypad, int key, int level,
                     const std::vector<std::int32_t>& codes, bool autoRepeat = false,
                     const std::string& name = "") {
    keypad.setKey(static_cast<std::uint8_t>(key));
    keypad.setLevel(static_cast<std::uint8_t>(level));
    std::int32_t position = 0;
    for (std::int32_t code : codes)
        keypad.InsertByte(position, code);
    keypad.setCanAutoRepeat(autoRepeat);
    keypad.SetMacroName(name);
}

// `count` plain bytes 'a', 'b', ... cycling through the alphabet.
inline std::vector<std::int32_t> PlainBytes(int count) {
    std::vector<std::int32_t> codes;
    for (int i = 0; i < count; ++i)
        codes.push_back('a' + i % 26);
    return codes;
}

inline std::string GoldenPath(const std::string& name) {
    return std::string(TARVO_TEST_DATA_DIR) + "/editor-files/" + name;
}

} // namespace tarvo::test
