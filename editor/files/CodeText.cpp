#include "CodeText.h"

#include "MacroCodes.h"

#include <algorithm>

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
    const std::uint8_t prefix = keypad.CmdPrefix();
    // The bytes of CodeTextBytes, taken one at a time: reading stops once the
    // macro is full, and a long text is not converted as a whole first.
    std::size_t at = 0;
    const auto nextByte = [&]() -> std::optional<std::uint8_t> {
        for (;;) {
            char pair[2];
            for (char& c : pair) {
                while (at < text.size() && text[at] == ' ')
                    ++at;
                if (at == text.size())
                    return std::nullopt;
                c = text[at++];
            }
            if (const auto b = HexPairToByte(std::string_view(pair, 2)))
                return b;
        }
    };
    // The codes are gathered first and entered in one step: entering them one
    // at a time would count the macro's bytes and move all its entries again
    // for every code. A code without room is left out and the next one tried.
    // Once the macro is full no code fits any more, however long the text goes
    // on.
    std::vector<std::int32_t> codes;
    std::int32_t used = keypad.CodeCount();
    const auto add = [&](std::int32_t code) {
        if (used + CodeByteCount(code) > kMacroCapacity || !IsVocabularyCode(code))
            return;
        codes.push_back(code);
        used += CodeByteCount(code);
    };
    std::optional<std::uint8_t> b;
    while (used < kMacroCapacity && (b = nextByte())) {
        if (*b != prefix) {
            add(*b);
            continue;
        }
        const std::optional<std::uint8_t> c = nextByte();
        if (!c) {
            add(*b); // the prefix as the last byte
            break;
        }
        if (*c == kDelayCommandByte) {
            if (const auto n = nextByte())
                add(kDelayBase + *n);
        } else if (*c == 0x40) {
            add(kLiteralPrefix);
        } else if (*c >= (kLed3Off & 0xFF) && *c <= (kLed2Flash & 0xFF)) {
            add(kCommandBase + *c);
        }
    }
    if (codes.empty())
        return;

    // The new codes go to the start of the macro and the codes it held move
    // behind them. Both together take at most 100 bytes, so what is shifted
    // out at the end is end markers only.
    const std::uint8_t key = keypad.Key();
    TKeyDataRec data = keypad.KeyData(key);
    auto& values = data.Macro[keypad.Level()].Values;
    std::move_backward(values.begin(), values.end() - static_cast<std::ptrdiff_t>(codes.size()),
                       values.end());
    std::copy(codes.begin(), codes.end(), values.begin());
    keypad.setKeyData(key, data);
}

} // namespace tarvo
