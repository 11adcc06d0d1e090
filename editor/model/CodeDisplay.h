#pragma once

#include <cstdint>
#include <string>

namespace tarvo {

// The text a macro grid cell shows for one code (UTF-8).
//
// Hexadecimal view: "0x" and the code in uppercase hexadecimal, at least two
// digits; the end marker shows as one space.
//
// Text view: "Dly <ms>" for a delay, the LED command texts, "@@" for the
// literal prefix, control code names for 0..31, "Space", "Del", and otherwise
// the character itself (128..255 as their Windows-1252 character). Codes of
// 4096 and above that are neither delays nor commands fall back to the
// hexadecimal form.
std::string CodeDisplayText(std::int32_t code, bool viewInHex);

} // namespace tarvo
