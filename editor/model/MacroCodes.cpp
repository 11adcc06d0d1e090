#include "MacroCodes.h"

namespace tarvo {

bool IsDelayCode(std::int32_t code) {
    return code >= kDelayBase && code <= kDelayBase + 0xFF;
}

bool IsCommandCode(std::int32_t code) {
    return (code >= kLed3Off && code <= kLed2Flash) || code == kLiteralPrefix;
}

bool IsPlainCode(std::int32_t code) {
    return code >= 0 && code <= 0xFF;
}

bool IsVocabularyCode(std::int32_t code) {
    return IsPlainCode(code) || IsDelayCode(code) || IsCommandCode(code);
}

std::int32_t CodeByteCount(std::int32_t code) {
    if (IsDelayCode(code))
        return 3;
    if (IsCommandCode(code))
        return 2;
    return 1;
}

void AppendCodeBytes(std::int32_t code, std::uint8_t prefix, std::vector<std::uint8_t>& out) {
    if (IsPlainCode(code)) {
        out.push_back(static_cast<std::uint8_t>(code));
    } else if (IsDelayCode(code)) {
        out.push_back(prefix);
        out.push_back(kDelayCommandByte);
        out.push_back(static_cast<std::uint8_t>(code - kDelayBase));
    } else if (IsCommandCode(code)) {
        out.push_back(prefix);
        out.push_back(static_cast<std::uint8_t>(code & 0xFF));
    }
}

std::string BytesToCodeText(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0F]);
    }
    return text;
}

} // namespace tarvo
