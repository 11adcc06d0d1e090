#pragma once

#include "editor/model/KeypadClass.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvo {

// Value of the first two characters of `text` as hexadecimal digits, high digit
// first. Lowercase and uppercase digits are both accepted. Nothing when the text
// is shorter than two characters or either character is not a hexadecimal digit.
std::optional<std::uint8_t> HexPairToByte(std::string_view text);

// The bytes a code text stands for. Spaces are removed first; the rest is read
// as consecutive pairs of characters, one byte each. A pair that is not two
// hexadecimal digits is dropped and reading goes on with the next pair, so a bad
// pair never shifts the pairing of the text behind it; a single character left
// at the end is ignored.
std::vector<std::uint8_t> CodeTextBytes(std::string_view text);

// Appends the codes a code text stands for to the macro of the model's current
// key and level, from the start of the macro on (codes already in the macro
// move behind them). The bytes of CodeTextBytes are read the way the keypad
// reads a macro:
// - a byte other than the model's command prefix is a plain byte;
// - the prefix as the last byte is a plain byte;
// - the prefix followed by 0x01 and one more byte n is the delay code
//   0x1000 + n (dropped when n is missing);
// - the prefix followed by 0x40 is the literal prefix code 0x4040;
// - the prefix followed by 0x05..0x0D is the LED command 0x4000 + that byte;
// - the prefix followed by any other byte is dropped together with that byte.
// A code the macro has no room for is skipped and reading goes on, so a later,
// shorter code may still fit. Every value entered is a code of the vocabulary.
void ParseCodeText(TKeypadClass& keypad, std::string_view text);

} // namespace tarvo
