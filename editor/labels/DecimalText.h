#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo::labels {

// `value` rounded to `decimals` places (at most 6), without trailing zeros
// and with a point whatever the locale: 17.8, 14, -0.25.
std::string DecimalText(double value, int decimals);

// A plain decimal number -- up to 3 digits, then optionally a point and up to
// 3 digits ("14", "15.5") -- read the same under every locale; nothing for
// anything else (a sign, an exponent, "14.", ".5", "14,5").
std::optional<double> ReadDecimalText(std::string_view text);

} // namespace tarvo::labels
