#pragma once

#include "editor/model/KeyboardStateSource.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {

enum TKeyType : std::uint8_t {
    ktNormal = 0, // ordinary key
    ktShift = 1,  // the keypad uses the other level while the key is held down
    ktToggle = 2, // the keypad switches level after the key is released
};

// LED modes: the part after VS is the function in the virtual-serial host
// modes, the part after KB the function in the USB keyboard host mode.
enum TLEDBehavior : std::uint8_t {
    ledNone = 0,
    led_VSLevel_KBCaps = 1,
    led_VSHostMacro_KBNum = 2,
    led_VSPower_KBLevel = 3,
    led_KBMacro = 4,
    led_KBPower = 5,
    led_KBScroll = 6,
};

enum TModifierKeys : std::uint8_t {
    mkLShift = 0,
    mkRShift = 1,
    mkLCtrl = 2,
    mkRCtrl = 3,
};

// A set of modifier keys held in one byte, bit n for ordinal n.
struct TSetModifierKeys {
    std::uint8_t Bits = 0;

    bool Contains(TModifierKeys k) const { return (Bits >> k) & 1U; }
    void Include(TModifierKeys k) { Bits = static_cast<std::uint8_t>(Bits | (1U << k)); }
    void Exclude(TModifierKeys k) { Bits = static_cast<std::uint8_t>(Bits & ~(1U << k)); }
    bool Empty() const { return Bits == 0; }
    friend bool operator==(TSetModifierKeys, TSetModifierKeys) = default;
};

inline constexpr int kKeyCount = 48;
// The keys of a key layout: 48 for the 48-key layout; every other value means
// the 24-key layout.
inline int KeyCountOf(int layout) {
    return layout == 48 ? 48 : 24;
}
inline constexpr int kLevelCount = 2;
inline constexpr int kMacroValueCount = 256;

// One macro: the codes before the first end marker (-1), in playback order;
// every entry behind the first end marker is -1 too.
struct TMacroData {
    std::array<std::int32_t, kMacroValueCount> Values;
    bool AutoRepeat = false;
    std::string Name; // UTF-8

    TMacroData() { Values.fill(-1); }
    friend bool operator==(const TMacroData&, const TMacroData&) = default;
};

// One key: Macro[0] is level 1, Macro[1] level 2.
struct TKeyDataRec {
    std::array<TMacroData, kLevelCount> Macro;
    TKeyType KeyType = ktNormal;
    friend bool operator==(const TKeyDataRec&, const TKeyDataRec&) = default;
};

// The editor's definition of one keypad: 48 keys with two macros each, and
// the keypad-wide properties. Per-macro operations act on the current key
// and level.
//
// Properties are read with Name() and written with setName(value).
class TKeypadClass {
  public:
    // A new model in the state Initialize gives. Without a keyboard state
    // source the latch reads 0 and the PC keyboard's Shift and Caps Lock off.
    TKeypadClass();
    explicit TKeypadClass(const KeyboardStateSource* keyboard);

    // Empties every macro, sets every key type to ktNormal, selects key 0
    // level 0 and restores the keypad-wide defaults. bViewInHex is kept.
    void Initialize();

    // The source InsertKey asks for the modifier latch and keyboard state;
    // nullptr for none. Not owned.
    void setKeyboardState(const KeyboardStateSource* keyboard) { keyboard_ = keyboard; }

    // Current key 0..47; writes of 48 or more are ignored.
    std::uint8_t Key() const { return fKey; }
    void setKey(std::uint8_t value);
    // Current level 0..1; writes of 2 or more are ignored.
    std::uint8_t Level() const { return fLevel; }
    void setLevel(std::uint8_t value);

    // Number of codes in the current macro.
    std::uint8_t NumOfElements() const;
    // Bytes the current macro takes in the keypad.
    std::int32_t CodeCount() const;
    // Share of the 100-byte capacity in percent.
    std::uint8_t PercentUsed() const;
    // The current macro's byte form as lowercase hexadecimal text.
    std::string MakeCodes() const;
    // The current macro's byte form, with the current command prefix.
    std::vector<std::uint8_t> MacroBytes() const;
    // The current macro itself.
    const TMacroData& CurrentMacro() const;

    // The whole of key `key` (0..47): both levels and the key type. The
    // setter stores it unchecked; writes to keys of 48 or more are ignored.
    const TKeyDataRec& KeyData(std::uint8_t key) const { return keys.at(key); }
    void setKeyData(std::uint8_t key, const TKeyDataRec& data);

    TKeyType Keytype() const { return keys[fKey].KeyType; }
    void setKeytype(TKeyType value) { keys[fKey].KeyType = value; }
    bool CanAutoRepeat() const { return CurrentMacro().AutoRepeat; }
    void setCanAutoRepeat(bool value) { Current().AutoRepeat = value; }

    // Keypad-wide properties; the setters store the value unchecked.
    std::uint8_t KeyRollOver() const { return fKeyRollOver; }
    void setKeyRollOver(std::uint8_t value) { fKeyRollOver = value; }
    TLEDBehavior LED1Behavior() const { return fLED1Behavior; }
    void setLED1Behavior(TLEDBehavior value) { fLED1Behavior = value; }
    TLEDBehavior LED2Behavior() const { return fLED2Behavior; }
    void setLED2Behavior(TLEDBehavior value) { fLED2Behavior = value; }
    TLEDBehavior LED3Behavior() const { return fLED3Behavior; }
    void setLED3Behavior(TLEDBehavior value) { fLED3Behavior = value; }
    std::uint8_t CharacterPacing() const { return fCharacterPacing; }
    void setCharacterPacing(std::uint8_t value) { fCharacterPacing = value; }
    std::int32_t DownloadDelay() const { return fDownloadDelay; }
    void setDownloadDelay(std::int32_t value) { fDownloadDelay = value; }
    std::uint8_t OpMode() const { return fOpMode; }
    void setOpMode(std::uint8_t value) { fOpMode = value; }
    std::uint8_t CmdPrefix() const { return fCmdPrefix; }
    void setCmdPrefix(std::uint8_t value) { fCmdPrefix = value; }
    std::uint8_t BaudRate() const { return fBaudRate; }
    void setBaudRate(std::uint8_t value) { fBaudRate = value; }
    std::uint8_t WordFormat() const { return fWordFormat; }
    void setWordFormat(std::uint8_t value) { fWordFormat = value; }
    std::int32_t CdcSerialNo() const { return fCdcSerialNo; }
    void setCdcSerialNo(std::int32_t value) { fCdcSerialNo = value; }

    // Enters what an on-screen key number (0..110), a typed character, a
    // delay code or a command code stands for at position, under the shift
    // and control state. False only when the macro has no room; true with
    // nothing entered when the value has no code in the current state.
    bool InsertKey(std::int32_t& position, std::int32_t value);
    // Inserts value itself as one code at position. False when the macro has
    // no room; true with nothing entered for a value outside the code
    // vocabulary.
    bool InsertByte(std::int32_t& position, std::int32_t value);
    // Removes the code at position; false when position is past the last code.
    bool RemoveKey(std::uint8_t position);
    // The last code of the macro, 0 for an empty macro.
    std::int32_t ReadLastKey() const;
    // Display text of the code at index 0..255 (UTF-8).
    std::string GetDisplayValue(std::int32_t index) const;
    // The modifiers in effect after the first index codes: always empty, as
    // no code presses or releases a modifier.
    TSetModifierKeys GetModifierSet(std::uint8_t index) const;
    std::string GetMacroName() const { return CurrentMacro().Name; }
    bool SetMacroName(const std::string& value);

  private:
    TMacroData& Current() { return keys[fKey].Macro[fLevel]; }
    void InsertCode(std::int32_t& position, std::int32_t code);

    std::array<TKeyDataRec, kKeyCount> keys;
    std::uint8_t fKey = 0;
    std::uint8_t fLevel = 0;
    std::int32_t fDownloadDelay = 10;
    std::uint8_t fKeyRollOver = 2;
    std::uint8_t fCharacterPacing = 2;
    TLEDBehavior fLED1Behavior = led_VSPower_KBLevel;
    TLEDBehavior fLED2Behavior = ledNone;
    TLEDBehavior fLED3Behavior = ledNone;
    std::uint8_t fBaudRate = 3;
    std::uint8_t fWordFormat = 8;
    std::uint8_t fCmdPrefix = 0x40;
    std::uint8_t fOpMode = 0;
    std::int32_t fCdcSerialNo = 1;

  public:
    // Text view (false) or hexadecimal view (true) of GetDisplayValue. Not
    // part of the definition: Initialize leaves it alone.
    bool bViewInHex = false;

  private:
    const KeyboardStateSource* keyboard_ = nullptr;
};

} // namespace tarvo
