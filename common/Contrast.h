#pragma once

#include <cstdint>

namespace tarvo {

// How well two colours read against each other, by the relative luminance of
// sRGB colours: a contrast ratio runs from 1 (the same luminance) to 21 (black
// on white). Text and lines read well from 4.5 on.

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The least contrast that drawn text and lines keep against what they are
// drawn on.
inline constexpr double kLegibleContrast = 4.5;

// Relative luminance, 0 for black to 1 for white.
double RelativeLuminance(Rgb colour);

// The contrast ratio of two colours, the same whichever comes first.
double ContrastRatio(Rgb first, Rgb second);

// `colour` when it keeps `ratio` against `background`; otherwise the first
// shade of it, on its way to black or to white (whichever of the two stands
// out more from the background), that does, so that its hue stays as far as
// it can. A ratio that no shade reaches gives that black or white.
Rgb ShadeWithContrast(Rgb colour, Rgb background, double ratio = kLegibleContrast);

} // namespace tarvo
