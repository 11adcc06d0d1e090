/*
 * Turns a keypad definition into text that can be compared line by line. DefinitionListing appends
 * the keypad-wide values to one growing string, then walks keys and levels, lets KeyLevelIsListed
 * decide which get a line and has AppendKeyLevelListingLine write it. KeyLevelListingLine and
 * KeyListing go through that same function, so one key's lines read the same as in the whole
 * listing. Setting bytes are turned into words by small helpers, and the raw number is printed
 * beside those words, which keeps a value without a name visible. Keys and levels count from 0 in
 * the code and from 1 in the text.
 */
#include "editor/files/DefinitionListing.h"

#include "editor/files/LevelKeySlots.h"
#include "editor/model/CodeDisplay.h"
#include "editor/model/MacroCodes.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace tarvo {

namespace {

// Text in double quotes with '"', '\' and every control character (C0, DEL
// and the C1 range) escaped, so that it is safe on a terminal and stays on
// one line. `text` is UTF-8. Appended to `out`: a listing holds a quoted
// text for every code.
void AppendQuoted(std::string& out, std::string_view text) {
    // `plain` marks where the run of bytes not yet copied begins. The loop moves it behind each
    // escape, and the append after the loop copies what is left.
    out += '"';
    // Runs of bytes that need no escape are appended whole.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte != '"' && byte != '\\' && byte >= 0x20 && byte != 0x7F && !c1)
            continue;
        // Copies the run before this byte; between two neighbouring escapes it is empty and adds
        // nothing.
        out.append(text, plain, i - plain);
        char escape[12];
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (c1) {
            std::snprintf(escape, sizeof escape, "\\u%04X",
                          static_cast<unsigned char>(text[i + 1]));
            out += escape;
            // Steps over the second byte of the pair, so that `plain` starts behind both and the
            // byte is not copied raw.
            ++i;
        } else {
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        }
        plain = i + 1;
    }
    out.append(text, plain);
    out += '"';
}

std::string Number(int value) {
    return std::to_string(value);
}

// Keeps the low eight bits, so the result has two hex digits at all times: 27 gives "0x1B".
std::string Hex2(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFF);
    return text;
}

// The host mode sits in the high four bits, so 0x30 to 0x3F all count as keyboard.
// DefinitionListing uses this to pick the table of LED names.
bool KeyboardHostMode(std::uint8_t opMode) {
    return (opMode & 0xF0) == 0x30;
}

// The low four bits play no part in the name: 0x31 reads the same as 0x30. The caller prints the
// full byte in hex next to it, so the difference still shows.
std::string HostModeName(std::uint8_t opMode) {
    switch (opMode & 0xF0) {
    case 0x00:
        return "Default CDC virtual COM";
    case 0x10:
        return "RS232 keyboard";
    case 0x20:
        return "OstrelPro virtual COM";
    case 0x30:
        return "PC keyboard USB HID";
    case 0x70:
        return "USB CDC virtual COM";
    default:
        return "unknown";
    }
}

// The LED function a behaviour stands for in the host mode's kind.
std::string LedName(TLEDBehavior behavior, bool keyboard) {
    static constexpr std::array<const char*, 7> kSerial = {"Off",
                                                           "Level Indicator",
                                                           "Host/Macro Control",
                                                           "Power Indicator",
                                                           "no function in this host mode",
                                                           "no function in this host mode",
                                                           "no function in this host mode"};
    // The same number means different things in the two tables: 1 is "Level Indicator" on a serial
    // host but "Caps Lock" on a keyboard. Both are indexed by the stored value, so their order
    // must not change.
    static constexpr std::array<const char*, 7> kKeyboard = {
        "Off",           "Caps Lock",       "Num Lock",   "Level Indicator",
        "Macro Control", "Power Indicator", "Scroll Lock"};
    const auto index = static_cast<std::size_t>(behavior);
    // One test covers both tables because they have the same length. A negative value would become
    // a huge index in the cast and end here too.
    if (index >= kSerial.size())
        return "unknown";
    return keyboard ? kKeyboard[index] : kSerial[index];
}

std::string BaudRateName(std::uint8_t baudRate) {
    // Indexed by the stored value, not sorted by speed: 31250 comes last, at index 8.
    static constexpr std::array<const char*, 9> kRates = {
        "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200", "31250"};
    if (baudRate >= kRates.size())
        return "unknown";
    return std::string(kRates[baudRate]) + " bit/s";
}

// Bits are tested by rank: 8 means eight data bits and overrules the rest, 2 turns parity on, and
// 4 chooses odd over even. So 0 is "7,N,1", 2 is "7,E,1", 6 is "7,O,1" and 12 is "8,N,1".
std::string WordFormatName(std::uint8_t wordFormat) {
    if (wordFormat & 8)
        return "8,N,1";
    if (!(wordFormat & 2))
        return "7,N,1";
    return (wordFormat & 4) ? "7,O,1" : "7,E,1";
}

// Bytes a macro takes in the keypad, by the model's rule.
std::int32_t MacroByteCount(const TMacroData& macro) {
    std::int32_t count = 0;
    for (std::int32_t code : macro.Values) {
        // Whatever lies behind the end marker is not part of the macro. A macro that fills the
        // array without a marker ends with the array.
        if (code == kEndMarker)
            break;
        count += CodeByteCount(code);
    }
    return count;
}

} // namespace

std::string KeyTypeName(TKeyType type) {
    switch (type) {
    case ktNormal:
        return "Normal";
    case ktShift:
        return "Shift Level";
    case ktToggle:
        return "Toggle Level";
    }
    // Reached by a number outside the enum; it is printed rather than hidden.
    return "Type " + Number(type);
}

bool KeyLevelIsListed(const TKeypadClass& keypad, std::uint8_t key, std::uint8_t level) {
    const TKeyDataRec& data = keypad.KeyData(key);
    const TMacroData& macro = data.Macro[level];
    // An end marker in the first slot means an empty macro. The type belongs to the key, not the
    // level, so a shift or toggle key is listed at both levels even when its macros are empty.
    return data.KeyType != ktNormal || macro.Values[0] != kEndMarker || macro.AutoRepeat ||
           !macro.Name.empty();
}

namespace {

// Appends to `line` without clearing it and without a line end, so callers add '\n' themselves.
// Key and level count from 0 and index the model directly.
void AppendKeyLevelListingLine(std::string& line, const TKeypadClass& keypad, std::uint8_t key,
                               std::uint8_t level) {
    const TKeyDataRec& data = keypad.KeyData(key);
    const TMacroData& macro = data.Macro[level];
    // Appended piece by piece: the listing of a whole keypad is many lines.
    line += "Key ";
    line += Number(key + 1);
    line += ", level ";
    line += Number(level + 1);
    line += ": type ";
    line += KeyTypeName(data.KeyType);
    line += macro.AutoRepeat ? ", auto-repeat on, " : ", auto-repeat off, ";
    line += Number(MacroByteCount(macro));
    line += " of ";
    line += Number(kMacroCapacity);
    line += " bytes, name ";
    AppendQuoted(line, macro.Name);
    line += ", macro";
    for (std::int32_t code : macro.Values) {
        if (code == kEndMarker)
            break;
        line += ' ';
        // Quoted code by code, so a code whose text holds a space, such as "Dly 200", cannot be
        // taken for two.
        AppendQuoted(line, CodeDisplayText(code, false));
    }
}

} // namespace

std::string KeyLevelListingLine(const TKeypadClass& keypad, std::uint8_t key, std::uint8_t level) {
    std::string line;
    AppendKeyLevelListingLine(line, keypad, key, level);
    return line;
}

std::string KeyListing(const TKeypadClass& keypad, std::uint8_t key) {
    std::string text;
    for (std::uint8_t level = 0; level < kLevelCount; ++level)
        text += KeyLevelListingLine(keypad, key, level) + '\n';
    return text;
}

std::string DefinitionListing(const TKeypadClass& keypad, int layout) {
    // Keys beyond the layout's count are left out, even when the model holds macros for them.
    const int keyCount = KeyCountOf(layout);
    const bool keyboard = KeyboardHostMode(keypad.OpMode());
    std::string text;
    // Gives the keypad-wide lines their common "name: value" form; the order of the calls below is
    // the order of the lines.
    auto property = [&text](const std::string& name, const std::string& value) {
        text += name + ": " + value + '\n';
    };
    property("Keys", Number(keyCount));
    property("Key rollover", Number(keypad.KeyRollOver()));
    property("Character pacing", Number(keypad.CharacterPacing()) + " ms");
    property("Download delay", Number(keypad.DownloadDelay()) + " ms");
    property("USB host mode", HostModeName(keypad.OpMode()) + " (" + Hex2(keypad.OpMode()) + ")");
    const std::array<TLEDBehavior, 3> leds = {keypad.LED1Behavior(), keypad.LED2Behavior(),
                                              keypad.LED3Behavior()};
    for (std::size_t i = 0; i < leds.size(); ++i) {
        property("LED " + Number(static_cast<int>(i) + 1),
                 LedName(leds[i], keyboard) + " (" + Number(leds[i]) + ")");
    }
    property("RS232 baud rate",
             BaudRateName(keypad.BaudRate()) + " (" + Number(keypad.BaudRate()) + ")");
    property("RS232 word format",
             WordFormatName(keypad.WordFormat()) + " (" + Number(keypad.WordFormat()) + ")");
    property("Command prefix", Hex2(keypad.CmdPrefix()));
    property("CDC serial number", Number(keypad.CdcSerialNo()));
    for (int key = 0; key < keyCount; ++key) {
        for (std::uint8_t level = 0; level < kLevelCount; ++level) {
            const auto k = static_cast<std::uint8_t>(key);
            if (KeyLevelIsListed(keypad, k, level)) {
                // Written straight into the listing, which spares a temporary string per line.
                AppendKeyLevelListingLine(text, keypad, k, level);
                text += '\n';
            }
        }
    }
    return text;
}

} // namespace tarvo
