#pragma once

#include <QColor>
#include <QIcon>

namespace tarvo {

// The magnifying glass on the Search button, drawn in code; its rim and handle
// read on `face`, the button's colour.
QIcon SearchGlyph(const QColor& face);

} // namespace tarvo
