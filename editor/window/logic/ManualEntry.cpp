/*
 * Checks typed byte values and converts them. ManualTextValue runs CheckManualText first, so the
 * conversion only meets digits of the base, with letters in upper case.
 */
#include "editor/window/logic/ManualEntry.h"

namespace tarvo {

namespace {

bool IsDigitOf(NumberBase base, char c) {
    if (c >= '0' && c <= '9')
        return true;
    return base == NumberBase::Hexadecimal && c >= 'A' && c <= 'F';
}

int DigitValue(char c) {
    // 'A'..'F' lie above 64 and give 10..15; the digits give 0..9.
    return c > 64 ? c - 55 : c - 48;
}

} // namespace

int ManualMaxLength(NumberBase base) {
    return base == NumberBase::Decimal ? 3 : 2;
}

ManualTextState CheckManualText(NumberBase base, std::string& text) {
    if (base == NumberBase::Hexadecimal) {
        // Runs before any check, so the caller's text is changed even when the result is Invalid.
        for (char& c : text) {
            if (c >= 'a' && c <= 'f')
                c = static_cast<char>(c - 'a' + 'A');
        }
    }
    if (text.empty())
        return ManualTextState::Empty;
    // The limit also bounds the value, to 999 in decimal and 255 in hexadecimal, so the sum in
    // ManualTextValue cannot overflow.
    if (text.size() > static_cast<std::size_t>(ManualMaxLength(base)))
        return ManualTextState::Invalid;
    for (char c : text) {
        if (!IsDigitOf(base, c))
            return ManualTextState::Invalid;
    }
    return ManualTextState::Valid;
}

std::optional<int> ManualTextValue(NumberBase base, const std::string& text) {
    // A copy, because the check may rewrite its argument.
    std::string checked = text;
    if (CheckManualText(base, checked) != ManualTextState::Valid)
        return std::nullopt;
    const int radix = base == NumberBase::Decimal ? 10 : 16;
    int value = 0;
    // "3F" gives 3, then 3 * 16 + 15 = 63.
    for (char c : checked)
        value = value * radix + DigitValue(c);
    return value;
}

} // namespace tarvo
