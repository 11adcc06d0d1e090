#pragma once

#include "editor/labels/LabelSheet.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvo::labels {

// What a text cut short ends in: "…" in UTF-8.
inline constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
// Room for the rounding in sums of lengths, in millimetres: what fits by this
// little more fits.
inline constexpr double kSlackMm = 1e-9;

// The lines `text` (UTF-8) takes at `sizePt` in `widthMm`: broken at spaces,
// runs of white space taken as one break; a word wider than the line is
// broken between characters (at least one character a line).
std::vector<std::string> WrapText(std::string_view text, double widthMm, double sizePt,
                                  const TextMeasure& measure);

// `line` cut at the end so that with "…" behind it it is at most `widthMm`
// wide at `sizePt` (spaces before the "…" go too); just "…" when nothing of
// it fits.
std::string CutWithEllipsis(std::string_view line, double widthMm, double sizePt,
                            const TextMeasure& measure);

// The height of a line of text of `sizePt` points, in millimetres.
double LineHeightMm(double sizePt);

struct FittedText {
    double sizePt = 0;
    std::vector<std::string> lines; // empty for an empty text
    bool cut = false;               // the text did not fit at the smallest size
};

// `text` set in a box `widthMm` by `heightMm`: wrapped at the largest size
// (kLargestTextPt down to kSmallestTextPt in steps of kTextStepPt) at which
// all its lines fit the box's height and no word is wider than the box; when
// no size keeps every word whole, at the largest size at which the lines fit
// with the long words broken. When not even the smallest size does, the lines
// that fit are kept (one at least) and the last of them is cut with "…".
FittedText FitText(std::string_view text, double widthMm, double heightMm,
                   const TextMeasure& measure);

} // namespace tarvo::labels
