#include "common/Contrast.h"

#include <cmath>

namespace tarvo {

namespace {

// One sRGB channel on the linear scale.
double Linear(std::uint8_t channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

std::uint8_t Mix(std::uint8_t from, std::uint8_t to, int step, int steps) {
    return static_cast<std::uint8_t>(
        std::lround(from + (static_cast<double>(to) - from) * step / steps));
}

} // namespace

double RelativeLuminance(Rgb colour) {
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) +
           0.0722 * Linear(colour.blue);
}

double ContrastRatio(Rgb first, Rgb second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return a > b ? (a + 0.05) / (b + 0.05) : (b + 0.05) / (a + 0.05);
}

Rgb ShadeWithContrast(Rgb colour, Rgb background, double ratio) {
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    const Rgb end =
        ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
    // The way to black or white in steps of one level: the contrast need not
    // grow all along it (a light colour on its way to black first passes the
    // background's luminance), so each step is tried in turn.
    constexpr int kSteps = 255;
    for (int step = 0; step <= kSteps; ++step) {
        const Rgb shade{Mix(colour.red, end.red, step, kSteps),
                        Mix(colour.green, end.green, step, kSteps),
                        Mix(colour.blue, end.blue, step, kSteps)};
        if (ContrastRatio(shade, background) >= ratio)
            return shade;
    }
    return end;
}

} // namespace tarvo
