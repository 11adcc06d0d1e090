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
    const long long scaled = std::llround(value * static_cast<double>(scale));
    const long long magnitude = std::llabs(scaled);
    std::string text = scaled < 0 ? "-" : "";
    text += std::to_string(magnitude / scale);
    long long fraction = magnitude % scale;
    if (fraction == 0)
        return text;
    std::string digits = std::to_string(fraction);
    digits.insert(0, std::to_string(scale).size() - 1 - digits.size(), '0');
    while (digits.back() == '0')
        digits.pop_back();
    return text + "." + digits;
}

} // namespace tarvo::labels
