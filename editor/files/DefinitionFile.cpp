/*
 * Moves a keypad definition between an INI file and the model. Reading initializes the model,
 * takes the global settings and then visits the key sections as the file lists them; writing goes
 * through the keys by number. Values of a key or level are reached through the model's current key
 * and level, so both have to be selected before each group of calls. A section name without a key
 * number makes reading fail, with the globals and the keys read before it already in the model.
 */
#include "editor/files/DefinitionFile.h"

#include "editor/files/CodeText.h"
#include "editor/files/KeyLevelGuard.h"

#include <algorithm>
#include <array>
#include <climits>

namespace tarvo {

namespace {

constexpr std::string_view kG = kGlobalSection;

// Compared with the operating mode after its low four bits have been cleared.
constexpr std::uint8_t kKeyboardHostMode = 0x30;

// Folds only the letters A to Z, so the locale has no effect; names of different length never
// match.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// Keeps the low byte, so 258 becomes 2 and -1 becomes 255. Range checks made on the result see the
// cut value.
std::uint8_t Low8(int value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

// The three LEDs read above 3 only have a meaning in the USB keyboard host mode.
TLEDBehavior CorrectedLed(int value, std::uint8_t opMode) {
    const std::uint8_t led = Low8(value);
    if (opMode != kKeyboardHostMode && led > 3)
        return ledNone;
    return static_cast<TLEDBehavior>(led);
}

void ReadGlobals(const IniFile& ini, const IniFile::Section& globals, TKeypadClass& keypad) {
    keypad.setDownloadDelay(ini.readInteger(globals, "Download_Delay", 0));
    std::uint8_t rollover = Low8(ini.readInteger(globals, "Key_Roll_Over", 2));
    keypad.setCharacterPacing(Low8(ini.readInteger(globals, "Character_Pacing", 2)));
    const int led1 = ini.readInteger(globals, "LED_Function", 3);
    const int led2 = ini.readInteger(globals, "LED2_Function", 0);
    const int led3 = ini.readInteger(globals, "LED3_Function", 0);
    keypad.setBaudRate(Low8(ini.readInteger(globals, "Baud_Rate", 3)));
    keypad.setWordFormat(Low8(ini.readInteger(globals, "Word_Format", 8)));
    keypad.setCmdPrefix(Low8(ini.readInteger(globals, "Command_Prefix", 64)));
    // Only the high four bits are kept: 0x35 becomes 0x30.
    const std::uint8_t opMode = Low8(ini.readInteger(globals, "Operating_Mode", 0) & 0xF0);
    const int serial = ini.readInteger(globals, "CDC_Serial_No", 1);

    // Values above 6 fall back to 2 and 0 becomes 1, so the model receives 1 to 6.
    if (rollover > 6)
        rollover = 2;
    if (rollover == 0)
        rollover = 1;
    keypad.setKeyRollOver(rollover);
    keypad.setCdcSerialNo(std::clamp(serial, 0, 9999));
    keypad.setOpMode(opMode);
    // The LEDs wait until the mode is known, because the correction depends on it: 5 is kept in
    // mode 0x30 and becomes ledNone in mode 0.
    keypad.setLED1Behavior(CorrectedLed(led1, opMode));
    keypad.setLED2Behavior(CorrectedLed(led2, opMode));
    keypad.setLED3Behavior(CorrectedLed(led3, opMode));
}

// The keys a key section holds, read from it in one pass: the type, then each
// level's auto-repeat, codes and name.
constexpr std::array<std::string_view, 7> kKeySectionKeys = {
    "KeyType",       "L1_AutoRepeat", "LEVEL_1_CODES", "Level_1_Name",
    "L2_AutoRepeat", "LEVEL_2_CODES", "Level_2_Name"};
using KeySectionValues = std::array<std::optional<std::string_view>, kKeySectionKeys.size()>;

void ReadLevel(TKeypadClass& keypad, const KeySectionValues& values, std::uint8_t level) {
    // Slot 0 is the key type, and three slots for each level follow: 1 to 3 for level 0, 4 to 6
    // for level 1. The order of kKeySectionKeys has to match this.
    const std::size_t first = level == 0 ? 1 : 4;
    keypad.setLevel(level);
    keypad.setCanAutoRepeat(IniFile::boolValue(values[first], false));
    // Writes to the current key and level, hence the setLevel call above. A missing entry is read
    // as an empty text, which enters no codes.
    ParseCodeText(keypad, values[first + 1].value_or(""));
    keypad.SetMacroName(std::string(values[first + 2].value_or("")));
}

void WriteLevel(IniFile& ini, TKeypadClass& keypad, const std::string& section,
                std::uint8_t level) {
    // The model counts levels from 0, the file from 1.
    const std::string n = level == 0 ? "1" : "2";
    keypad.setLevel(level);
    ini.writeBool(section, "L" + n + "_AutoRepeat", keypad.CanAutoRepeat());
    ini.writeString(section, "Level_" + n + "_Codes", keypad.MakeCodes());
    ini.writeString(section, "Level_" + n + "_Name", keypad.GetMacroName());
}

} // namespace

std::optional<int> KeySectionNumber(std::string_view sectionName) {
    if (sectionName.size() < 3)
        return std::nullopt;
    // The first three characters are skipped without being compared: "KEY12" gives 12 and "KEY-3"
    // gives -3, while "KEY" and "KEY1x" give nothing.
    std::string_view digits = sectionName.substr(3);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative)
        digits.remove_prefix(1);
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // The cap keeps the next multiplication within long long, however many digits follow. A
        // huge number still counts as a number, so ReadDefinition passes over its section instead
        // of reporting a bad name.
        if (value > INT_MAX) {
            value = INT_MAX;
            break;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

DefinitionReadResult ReadDefinition(const IniFile& ini, TKeypadClass& keypad) {
    // Keys without a section in the file stay as this call leaves them.
    keypad.Initialize();
    DefinitionReadResult result;
    // Each section is looked up once and its keys read from it.
    const IniFile::Section globals = ini.findSectionLines(kG);
    // A missing entry counts as 48, and a value other than 48 means 24. The model name below can
    // still force 24.
    result.layout = ini.readInteger(globals, "Number_Of_Keys", 48) == 48 ? 48 : 24;
    if (ini.readString(globals, "Model_Number", "") == "Keywright684")
        result.layout = 24;
    ReadGlobals(ini, globals, keypad);

    // Indexed by key number; the range tests below come before the lookup, so the index stays
    // inside the array. Their bound is kKeyCount, not the layout found above.
    std::array<bool, kKeyCount> keysRead{};
    ini.forEachSection([&](std::string_view section, const IniFile::Section& lines) {
        // Already read above; without this test its name would be examined as that of a key
        // section.
        if (SameNameIgnoringCase(section, kG))
            return true;
        const std::optional<int> number = KeySectionNumber(section);
        if (!number) {
            result.ok = false;
            result.badSection = section;
            return false;
        }
        // A number outside the keys, or one read before, would pour its values
        // into whichever key happens to be current: leave the section alone.
        if (*number < 0 || *number >= kKeyCount || keysRead[static_cast<std::size_t>(*number)])
            return true;
        keysRead[static_cast<std::size_t>(*number)] = true;
        KeySectionValues values;
        ini.readValues(lines, kKeySectionKeys, values);
        keypad.setKey(static_cast<std::uint8_t>(*number));
        keypad.setKeytype(static_cast<TKeyType>(Low8(IniFile::integerValue(values[0], 0))));
        ReadLevel(keypad, values, 0);
        ReadLevel(keypad, values, 1);
        return true;
    });
    return result;
}

void WriteDefinition(IniFile& ini, TKeypadClass& keypad, int layout) {
    const int count = KeyCountOf(layout);
    ini.writeString(kG, "Model_Number", count == 48 ? "Tarvo48" : "Tarvo24");
    ini.writeInteger(kG, "Number_Of_Keys", count);
    ini.writeInteger(kG, "Download_Delay", keypad.DownloadDelay());
    // This length and the next are fixed values that ReadGlobals does not read back.
    ini.writeInteger(kG, "Macro_Length", 200);
    ini.writeInteger(kG, "Level1_Length", 100);
    ini.writeInteger(kG, "Key_Roll_Over", keypad.KeyRollOver());
    ini.writeInteger(kG, "Character_Pacing", keypad.CharacterPacing());
    ini.writeInteger(kG, "LED_Function", keypad.LED1Behavior());
    ini.writeInteger(kG, "LED2_Function", keypad.LED2Behavior());
    ini.writeInteger(kG, "LED3_Function", keypad.LED3Behavior());
    ini.writeInteger(kG, "Baud_Rate", keypad.BaudRate());
    ini.writeInteger(kG, "Word_Format", keypad.WordFormat());
    ini.writeInteger(kG, "Command_Prefix", keypad.CmdPrefix());
    ini.writeInteger(kG, "Operating_Mode", keypad.OpMode());
    ini.writeInteger(kG, "CDC_Serial_No", keypad.CdcSerialNo());

    // Created before the loop starts to change the current key and level.
    KeyLevelGuard guard(keypad);
    // With a count of 24 this writes KEY0 to KEY23; higher keys in the model are not written.
    for (int k = 0; k < count; ++k) {
        const std::string section = "KEY" + std::to_string(k);
        keypad.setKey(static_cast<std::uint8_t>(k));
        ini.writeInteger(section, "KeyType", keypad.Keytype());
        WriteLevel(ini, keypad, section, 0);
        WriteLevel(ini, keypad, section, 1);
    }
}

} // namespace tarvo
