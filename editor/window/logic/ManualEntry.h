#pragma once

#include <optional>
#include <string>

namespace tarvo {

// Manual byte entry: a value typed in decimal (at most 3 digits) or in
// hexadecimal (at most 2 digits, so never more than one byte).
enum class NumberBase { Decimal, Hexadecimal };

int ManualMaxLength(NumberBase base);

enum class ManualTextState {
    Empty,   // nothing to insert yet
    Valid,   // digits of the base within the length limit
    Invalid, // anything else: the edit is refused
};

// Checks text typed or pasted into the field. Hexadecimal letters are turned to
// upper case in `text` first, as the field shows them.
ManualTextState CheckManualText(NumberBase base, std::string& text);

// The value of valid, non-empty field text (see CheckManualText); nothing for
// other text. A decimal value may exceed 255 (the caller refuses it).
std::optional<int> ManualTextValue(NumberBase base, const std::string& text);

} // namespace tarvo
