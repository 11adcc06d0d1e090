/*
 * Gathers the keypad-wide values in one struct that can be read from a model, compared and written
 * back.
 */
#pragma once

#include "editor/model/KeypadClass.h"

#include <cstdint>

namespace tarvo {

// The keypad-wide values of a definition, as the model holds them.
struct KeypadProperties {
    // These defaults are not the model's, which starts with a delay of 10; take PropertiesOf as
    // the base for changing one value.
    std::int32_t DownloadDelay = 0;
    std::uint8_t KeyRollOver = 0;
    std::uint8_t CharacterPacing = 0;
    TLEDBehavior LED1Behavior = ledNone;
    TLEDBehavior LED2Behavior = ledNone;
    TLEDBehavior LED3Behavior = ledNone;
    std::uint8_t BaudRate = 0;
    std::uint8_t WordFormat = 0;
    std::uint8_t CmdPrefix = 0;
    std::uint8_t OpMode = 0;
    std::int32_t CdcSerialNo = 0;

    friend bool operator==(const KeypadProperties&, const KeypadProperties&) = default;
};

KeypadProperties PropertiesOf(const TKeypadClass& keypad);
void ApplyProperties(TKeypadClass& keypad, const KeypadProperties& properties);

} // namespace tarvo
