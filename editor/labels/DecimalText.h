#pragma once

#include <string>

namespace tarvo::labels {

// `value` rounded to `decimals` places (at most 6), without trailing zeros
// and with a point whatever the locale: 17.8, 14, -0.25.
std::string DecimalText(double value, int decimals);

} // namespace tarvo::labels
