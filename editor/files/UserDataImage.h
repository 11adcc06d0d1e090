#pragma once

#include "editor/files/LevelKeySlots.h"
#include "editor/model/KeypadClass.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {

// The user data image: the byte stream the keypad keeps in its user memory.
// One 28-byte parameter record, then one key record per key of the layout
// (keys 0 to N - 1); no end record, count or checksum.
inline constexpr std::size_t kParameterRecordSize = 28;
inline constexpr std::uint8_t kParameterRecordType = 0x01;
inline constexpr std::uint8_t kKeyRecordType = 0x02;

// The image of the model for `layout` (48, or anything else for 24 keys) with
// the level keys in `slots`. The model's current key and level are kept.
std::vector<std::uint8_t> UserDataImage(TKeypadClass& keypad, int layout,
                                        const LevelKeySlots& slots);

// The 28 bytes of the parameter record.
std::vector<std::uint8_t> ParameterRecord(const TKeypadClass& keypad, const LevelKeySlots& slots);

// Appends the block of one macro: 0x00 for an empty macro; n + 1, the n bytes
// and 0x00 for 1 to 99 bytes; n and the n bytes for 100 bytes or more.
void AppendMacroBlock(const std::vector<std::uint8_t>& macro, std::vector<std::uint8_t>& out);

// Appends one image byte as one line of the hex file: a double quote, two
// uppercase hexadecimal digits, a double quote, CR, LF. `value` is 0..255.
void WriteImageByte(std::string& hexText, std::uint8_t value);

// The text of the hex file for an image: one six-byte line per byte.
std::string HexFileText(const std::vector<std::uint8_t>& image);
// The same text appended to `hexText`, for a caller that reuses its buffer.
void AppendHexFileText(const std::vector<std::uint8_t>& image, std::string& hexText);

// The hex file path of a definition path: its last three characters replaced
// by "hex" (pad.ckd gives pad.hex).
std::string HexPathFor(const std::string& definitionPath);

} // namespace tarvo
