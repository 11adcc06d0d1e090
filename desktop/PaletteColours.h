#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace tarvo {

// The windows' colours come from the application's palette, so that a dark
// palette gives a dark window; the colours a window names itself (a green
// text, a light grey field) are held to the contrast rule of
// common/Contrast.h against what they are drawn on.

// The contrast ratio of two colours (1 to 21).
double ContrastRatioOf(const QColor& first, const QColor& second);

// `colour` when it reads on `background` (a contrast of at least 4.5),
// otherwise its nearest shade that does.
QColor LegibleOn(const QColor& colour, const QColor& background);

// `preferred` when the palette's `textRole` colour reads on it, otherwise the
// palette's `fallback` colour: a named background that stays where its text
// keeps legible.
QColor BackgroundFor(const QColor& preferred, const QPalette& palette, QPalette::ColorRole textRole,
                     QPalette::ColorRole fallback);

// Draws `widget`, and what it holds, on its palette's Base colour: white in a
// light palette, where the window is white, and dark in a dark one.
void PaintOnBase(QWidget* widget);

} // namespace tarvo
