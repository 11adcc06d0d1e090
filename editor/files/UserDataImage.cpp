#include "editor/files/UserDataImage.h"

#include "editor/files/KeyLevelGuard.h"

#include <algorithm>

namespace tarvo {

namespace {

constexpr std::uint8_t kMacroBytesPerKey = 200;
constexpr std::uint8_t kMacroBytesPerLevel = 100;

std::uint8_t LedByte(TLEDBehavior led) {
    return led <= led_KBScroll ? static_cast<std::uint8_t>(led) : 0;
}

// Flags of a level: bit 0 it has a macro, bit 1 the macro repeats while the
// key is held. An empty macro has flags 0 whatever its auto-repeat flag.
std::uint8_t LevelFlags(const std::vector<std::uint8_t>& macro, bool autoRepeat) {
    if (macro.empty())
        return 0;
    return autoRepeat ? 3 : 1;
}

} // namespace

std::vector<std::uint8_t> ParameterRecord(const TKeypadClass& keypad, const LevelKeySlots& slots) {
    // The serial number goes out in packed BCD, so only 0..9999 can be sent.
    const int serial = std::clamp(keypad.CdcSerialNo(), 0, 9999);
    const auto bcd = [](int high, int low) { return static_cast<std::uint8_t>(high << 4 | low); };
    return {
        keypad.CmdPrefix(),
        kParameterRecordType,
        kParameterRecordSize - 3,
        kMacroBytesPerKey,
        kMacroBytesPerLevel,
        slots.Toggle1,
        slots.Toggle2,
        slots.Shift1,
        slots.Shift2,
        keypad.KeyRollOver(),
        0x00,
        static_cast<std::uint8_t>(keypad.CharacterPacing() / 2),
        LedByte(keypad.LED1Behavior()),
        keypad.BaudRate(),
        keypad.WordFormat(),
        0x40,
        LedByte(keypad.LED2Behavior()),
        LedByte(keypad.LED3Behavior()),
        keypad.OpMode(),
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        bcd(serial / 1000, serial / 100 % 10),
        bcd(serial / 10 % 10, serial % 10),
    };
}

void AppendMacroBlock(const std::vector<std::uint8_t>& macro, std::vector<std::uint8_t>& out) {
    const std::size_t n = macro.size();
    if (n == 0) {
        out.push_back(0x00);
        return;
    }
    // The length byte counts the bytes behind it, the closing 0x00 included.
    // The model keeps a macro within 100 bytes, so the length always fits.
    const bool closed = n < kMacroBytesPerLevel;
    out.push_back(static_cast<std::uint8_t>(closed ? n + 1 : n));
    out.insert(out.end(), macro.begin(), macro.end());
    if (closed)
        out.push_back(0x00);
}

std::vector<std::uint8_t> UserDataImage(TKeypadClass& keypad, int layout,
                                        const LevelKeySlots& slots) {
    KeyLevelGuard guard(keypad);
    std::vector<std::uint8_t> image = ParameterRecord(keypad, slots);
    const int count = KeyCountOf(layout);
    image.reserve(kParameterRecordSize + static_cast<std::size_t>(count) * 208);
    for (int k = 0; k < count; ++k) {
        const auto key = static_cast<std::uint8_t>(k);
        keypad.setKey(key);
        image.push_back(keypad.CmdPrefix());
        image.push_back(kKeyRecordType);
        image.push_back(key);
        keypad.setLevel(0);
        const std::vector<std::uint8_t> level1 = keypad.MacroBytes();
        const bool repeat1 = keypad.CanAutoRepeat();
        keypad.setLevel(1);
        const std::vector<std::uint8_t> level2 = keypad.MacroBytes();
        const bool repeat2 = keypad.CanAutoRepeat();
        // Flags come level 2 first, blocks level 1 first.
        image.push_back(LevelFlags(level2, repeat2));
        image.push_back(LevelFlags(level1, repeat1));
        image.push_back(key);
        AppendMacroBlock(level1, image);
        AppendMacroBlock(level2, image);
    }
    return image;
}

namespace {

// The line of one image byte: the byte's two digits in double quotes, CR LF.
constexpr std::size_t kImageLineSize = 6;

void PutImageLine(char* line, std::uint8_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    line[0] = '"';
    line[1] = kDigits[value >> 4];
    line[2] = kDigits[value & 0x0F];
    line[3] = '"';
    line[4] = '\r';
    line[5] = '\n';
}

} // namespace

void WriteImageByte(std::string& hexText, std::uint8_t value) {
    char line[kImageLineSize];
    PutImageLine(line, value);
    hexText.append(line, sizeof line);
}

std::string HexFileText(const std::vector<std::uint8_t>& image) {
    std::string text;
    AppendHexFileText(image, text);
    return text;
}

void AppendHexFileText(const std::vector<std::uint8_t>& image, std::string& hexText) {
    // Written in place: an image is thousands of lines.
    std::size_t at = hexText.size();
    hexText.resize(at + image.size() * kImageLineSize);
    for (std::uint8_t b : image) {
        PutImageLine(hexText.data() + at, b);
        at += kImageLineSize;
    }
}

std::string HexPathFor(const std::string& definitionPath) {
    const std::size_t keep = definitionPath.size() >= 3 ? definitionPath.size() - 3 : 0;
    return definitionPath.substr(0, keep) + "hex";
}

} // namespace tarvo
