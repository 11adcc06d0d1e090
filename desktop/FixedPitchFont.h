#pragma once

#include <QFont>

namespace tarvo {

// True when every printable ASCII character of the font takes one advance width,
// so that columns of text line up as they do in a terminal.
bool HasOneAdvanceWidth(const QFont& font);

// A font in which every printable ASCII character has one advance width, for the
// progress logs and byte views. The system's fixed font when it is one; otherwise
// the first family present that is, well-known monospaced families first. Some
// families are monospaced in every glyph that matters yet not flagged as fixed
// pitch by the platform, so the choice goes by the glyphs, not by the flag.
// pointSize -1 keeps the system fixed font's size.
QFont FixedPitchFont(int pointSize = -1);

} // namespace tarvo
