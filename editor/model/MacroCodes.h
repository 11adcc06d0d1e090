#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {

// The macro code vocabulary. A code is one entry of a macro:
//   0..255            one byte sent unchanged                    (1 byte)
//   0x1000 + n        delay of n * 4 ms: prefix, 0x01, n          (3 bytes)
//   0x4005..0x400D    LED commands: prefix, low byte              (2 bytes)
//   0x4040            the prefix character as a literal: prefix, 0x40 (2 bytes)
//   -1                end marker                                  (0 bytes)

inline constexpr std::int32_t kEndMarker = -1;
inline constexpr std::int32_t kDelayBase = 0x1000;
inline constexpr std::int32_t kCommandBase = 0x4000;
inline constexpr std::int32_t kLiteralPrefix = 0x4040;
inline constexpr std::int32_t kLed3Off = 0x4005;
inline constexpr std::int32_t kLed3On = 0x4006;
inline constexpr std::int32_t kLed3Flash = 0x4007;
inline constexpr std::int32_t kLed1Off = 0x4008;
inline constexpr std::int32_t kLed1On = 0x4009;
inline constexpr std::int32_t kLed1Flash = 0x400A;
inline constexpr std::int32_t kLed2Off = 0x400B;
inline constexpr std::int32_t kLed2On = 0x400C;
inline constexpr std::int32_t kLed2Flash = 0x400D;

// Byte that follows the prefix in a delay command.
inline constexpr std::uint8_t kDelayCommandByte = 0x01;

// Every macro fits in this many bytes of keypad memory.
inline constexpr std::int32_t kMacroCapacity = 100;

// The predicates are inline: the model asks them for every code of a macro on
// every insertion.

// True for 0x1000..0x10FF.
inline bool IsDelayCode(std::int32_t code) {
    return code >= kDelayBase && code <= kDelayBase + 0xFF;
}
// True for the LED commands and the literal prefix.
inline bool IsCommandCode(std::int32_t code) {
    return (code >= kLed3Off && code <= kLed2Flash) || code == kLiteralPrefix;
}
// True for 0..255.
inline bool IsPlainCode(std::int32_t code) {
    return code >= 0 && code <= 0xFF;
}
// True for any code that has a byte form (plain, delay or command).
inline bool IsVocabularyCode(std::int32_t code) {
    return IsPlainCode(code) || IsDelayCode(code) || IsCommandCode(code);
}

// Bytes the code takes in the keypad: 3 for a delay, 2 for a command, 1 otherwise.
inline std::int32_t CodeByteCount(std::int32_t code) {
    if (code < kDelayBase) // plain bytes, by far the most common
        return 1;
    if (IsDelayCode(code))
        return 3;
    if (IsCommandCode(code))
        return 2;
    return 1;
}

// Appends the byte form of one code; the end marker and codes outside the
// vocabulary append nothing.
void AppendCodeBytes(std::int32_t code, std::uint8_t prefix, std::vector<std::uint8_t>& out);

// Two lowercase hexadecimal digits per byte, no separators.
std::string BytesToCodeText(const std::vector<std::uint8_t>& bytes);

} // namespace tarvo
