/*
 * Copies the keypad-wide values between the model and a plain struct through the model's getters
 * and setters. Keys, macros, the current selection and bViewInHex stay out of it.
 */
#include "editor/model/KeypadProperties.h"

namespace tarvo {

KeypadProperties PropertiesOf(const TKeypadClass& keypad) {
    KeypadProperties p;
    p.DownloadDelay = keypad.DownloadDelay();
    p.KeyRollOver = keypad.KeyRollOver();
    p.CharacterPacing = keypad.CharacterPacing();
    p.LED1Behavior = keypad.LED1Behavior();
    p.LED2Behavior = keypad.LED2Behavior();
    p.LED3Behavior = keypad.LED3Behavior();
    p.BaudRate = keypad.BaudRate();
    p.WordFormat = keypad.WordFormat();
    p.CmdPrefix = keypad.CmdPrefix();
    p.OpMode = keypad.OpMode();
    p.CdcSerialNo = keypad.CdcSerialNo();
    return p;
}

// The setters check nothing, so values arrive as given. A new field needs a line in both
// functions; if PropertiesOf misses it, the struct's default is written back.
void ApplyProperties(TKeypadClass& keypad, const KeypadProperties& p) {
    keypad.setDownloadDelay(p.DownloadDelay);
    keypad.setKeyRollOver(p.KeyRollOver);
    keypad.setCharacterPacing(p.CharacterPacing);
    keypad.setLED1Behavior(p.LED1Behavior);
    keypad.setLED2Behavior(p.LED2Behavior);
    keypad.setLED3Behavior(p.LED3Behavior);
    keypad.setBaudRate(p.BaudRate);
    keypad.setWordFormat(p.WordFormat);
    keypad.setCmdPrefix(p.CmdPrefix);
    keypad.setOpMode(p.OpMode);
    keypad.setCdcSerialNo(p.CdcSerialNo);
}

} // namespace tarvo
