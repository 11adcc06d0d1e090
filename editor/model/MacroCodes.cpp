/*
 * Turns macro codes into the bytes the keypad takes, and bytes into hexadecimal text.
 */
#include "editor/model/MacroCodes.h"

namespace tarvo {

void AppendCodeBytes(std::int32_t code, std::uint8_t prefix, std::vector<std::uint8_t>& out) {
    if (IsPlainCode(code)) {
        out.push_back(static_cast<std::uint8_t>(code));
    } else if (IsDelayCode(code)) {
        // With prefix 0x40, code 0x1005 becomes 40 01 05, a delay of 20 ms.
        out.push_back(prefix);
        out.push_back(kDelayCommandByte);
        out.push_back(static_cast<std::uint8_t>(code - kDelayBase));
    } else if (IsCommandCode(code)) {
        // The low byte is the command itself: 0x4009 gives the prefix and 09.
        out.push_back(prefix);
        out.push_back(static_cast<std::uint8_t>(code & 0xFF));
    }
}

std::string BytesToCodeText(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High half first: 0x4A gives "4a".
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0F]);
    }
    return text;
}

} // namespace tarvo
