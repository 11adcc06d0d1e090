/*
 * Converts Qt colours to the plain RGB values that the shared contrast functions take, then turns
 * their results into a new colour or a choice between two.
 */
#include "desktop/PaletteColours.h"

#include "common/Contrast.h"

#include <QWidget>

namespace tarvo {

namespace {

// Alpha is dropped, so a translucent colour is measured as if it were opaque.
Rgb ToRgb(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue())};
}

} // namespace

double ContrastRatioOf(const QColor& first, const QColor& second) {
    return ContrastRatio(ToRgb(first), ToRgb(second));
}

QColor LegibleOn(const QColor& colour, const QColor& background) {
    const Rgb shade = ShadeWithContrast(ToRgb(colour), ToRgb(background));
    return QColor(shade.red, shade.green, shade.blue);
}

QColor BackgroundFor(const QColor& preferred, const QPalette& palette, QPalette::ColorRole textRole,
                     QPalette::ColorRole fallback) {
    if (ContrastRatioOf(palette.color(textRole), preferred) >= kLegibleContrast)
        return preferred;
    return palette.color(fallback);
}

void PaintOnBase(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    widget->setPalette(palette);
    // A child widget does not fill its own background by default, so without this the new Window
    // colour would not show on it.
    widget->setAutoFillBackground(true);
}

} // namespace tarvo
