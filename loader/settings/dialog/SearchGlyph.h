#pragma once

#include <QIcon>

namespace tarvo {

// The magnifying glass on the Search button, drawn in code.
QIcon SearchGlyph();

} // namespace tarvo
