#include "CodeText.h"

#include "MacroCodes.h"

namespace tarvo {

namespace {

std::optional<std::uint8_t> HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

} // namespace

std::optional<std::uint8_t> HexPairToByte(std::string_view text) {
    if (text.size() < 2)
        return std::nullopt;
    const auto high = HexDigit(text[0]);
    const auto low = HexDigit(text[1]);
    if (!high || !low)
        return std::nullopt;
    return static_cast<std::uint8_t>(*high << 4 | *low);
}

std::vector<std::uint8_t> CodeTextBytes(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (c != ' ')
            compact.push_back(c);
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(compact.size() / 2);
    for (std::size_t i = 0; i + 1 < compact.size(); i += 2) {
        if (const auto b = HexPairToByte(std::string_view(compact).substr(i, 2)))
            bytes.push_back(*b);
    }
    return bytes;
}

void ParseCodeText(TKeypadClass& keypad, std::string_view text) {
    const std::vector<std::uint8_t> bytes = CodeTextBytes(text);
    const std::uint8_t prefix = keypad.CmdPrefix();
    std::int32_t position = 0;
    // InsertByte advances the position only when the code went in; a code
    // without room is left out and the next one tried. Once the macro is full
    // no code fits any more, however long the text goes on.
    std::int32_t used = keypad.CodeCount();
    const auto insert = [&](std::int32_t code) {
        if (used + CodeByteCount(code) <= kMacroCapacity && keypad.InsertByte(position, code))
            used = keypad.CodeCount();
    };
    std::size_t i = 0;
    while (i < bytes.size() && used < kMacroCapacity) {
        const std::uint8_t b = bytes[i++];
        if (b != prefix || i == bytes.size()) {
            insert(b);
            continue;
        }
        const std::uint8_t c = bytes[i++];
        if (c == kDelayCommandByte) {
            if (i < bytes.size())
                insert(kDelayBase + bytes[i++]);
        } else if (c == 0x40) {
            insert(kLiteralPrefix);
        } else if (c >= (kLed3Off & 0xFF) && c <= (kLed2Flash & 0xFF)) {
            insert(kCommandBase + c);
        }
    }
}

} // namespace tarvo
