/*
 * Converts between numbers and decimal text with integer arithmetic and plain character tests, so
 * that no locale can change the point.
 */
#include "editor/labels/DecimalText.h"

#include <cmath>
#include <cstdlib>

namespace tarvo::labels {

std::string DecimalText(double value, int decimals) {
    if (!std::isfinite(value))
        return "0";
    long long scale = 1;
    for (int i = 0; i < decimals && i < 6; ++i)
        scale *= 10;
    // 17.8 at 2 places becomes 1780, which splits into 17 and 80. The sign is taken after
    // rounding, so -0.004 at 2 places gives "0" and not "-0".
    const long long scaled = std::llround(value * static_cast<double>(scale));
    const long long magnitude = std::llabs(scaled);
    std::string text = scaled < 0 ? "-" : "";
    text += std::to_string(magnitude / scale);
    long long fraction = magnitude % scale;
    if (fraction == 0)
        return text;
    std::string digits = std::to_string(fraction);
    // Restores the zeros lost in the integer: 0.05 at 2 places has the fraction 5, which must read
    // "05". The loop below ends because the fraction is not zero.
    digits.insert(0, std::to_string(scale).size() - 1 - digits.size(), '0');
    while (digits.back() == '0')
        digits.pop_back();
    return text + "." + digits;
}

std::optional<double> ReadDecimalText(std::string_view text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // The length limits keep the result below 1000. A second point lands in `fraction` and fails
    // the digit test there.
    if (whole.empty() || whole.size() > 3 || fraction.size() > 3 ||
        (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    double value = 0;
    for (const char c : whole) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    double scale = 1;
    for (const char c : fraction) {
        if (!isDigit(c))
            return std::nullopt;
        scale /= 10;
        value += (c - '0') * scale;
    }
    return value;
}

} // namespace tarvo::labels
