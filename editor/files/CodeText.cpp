#include "editor/files/CodeText.h"

#include "common/HexDigits.h"
#include "editor/model/MacroCodes.h"

#include <algorithm>
#include <array>

namespace tarvo {

std::optional<std::uint8_t> HexPairToByte(std::string_view text) {
    if (text.size() < 2)
        return std::nullopt;
    const int high = HexDigitValue(text[0]);
    const int low = HexDigitValue(text[1]);
    if (high < 0 || low < 0)
        return std::nullopt;
    return static_cast<std::uint8_t>(high << 4 | low);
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
            // Most pairs hold no space: both characters are taken at once.
            if (text.size() - at >= 2) {
                const int high = HexDigitValue(text[at]);
                const int low = HexDigitValue(text[at + 1]);
                if ((high | low) >= 0) {
                    at += 2;
                    return static_cast<std::uint8_t>(high << 4 | low);
                }
                if (text[at] != ' ' && text[at + 1] != ' ') {
                    at += 2;
                    continue;
                }
            }
            int pair[2];
            for (int& digit : pair) {
                while (at < text.size() && text[at] == ' ')
                    ++at;
                if (at == text.size())
                    return std::nullopt;
                digit = HexDigitValue(text[at++]);
            }
            if (pair[0] >= 0 && pair[1] >= 0)
                return static_cast<std::uint8_t>(pair[0] << 4 | pair[1]);
        }
    };
    // The codes are gathered first and entered in one step: entering them one
    // at a time would count the macro's bytes and move all its entries again
    // for every code. A code without room is left out and the next one tried.
    // Once the macro is full no code fits any more, however long the text goes
    // on.
    // Every code takes at least a byte, so the macro's capacity bounds their
    // number.
    std::array<std::int32_t, kMacroCapacity> codes;
    std::size_t count = 0;
    std::int32_t used = keypad.CodeCount();
    const auto add = [&](std::int32_t code) {
        if (count == codes.size() || used + CodeByteCount(code) > kMacroCapacity ||
            !IsVocabularyCode(code))
            return;
        codes[count++] = code;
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
    if (count == 0)
        return;

    // The new codes go to the start of the macro and the codes it held move
    // behind them. Both together take at most 100 bytes, so what is shifted
    // out at the end is end markers only.
    const std::uint8_t key = keypad.Key();
    TKeyDataRec data = keypad.KeyData(key);
    auto& values = data.Macro[keypad.Level()].Values;
    std::move_backward(values.begin(), values.end() - static_cast<std::ptrdiff_t>(count),
                       values.end());
    std::copy_n(codes.begin(), count, values.begin());
    keypad.setKeyData(key, data);
}

} // namespace tarvo
