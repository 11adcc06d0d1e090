#pragma once

#include "common/Result.h"
#include "editor/labels/LabelSheet.h"

#include <memory>
#include <string>

namespace tarvo {
class TKeypadClass;
}

namespace tarvo::labels {

// These need a QGuiApplication (HeadlessGui.h makes one where there is none).

// Widths in the font the PDF is printed in.
std::unique_ptr<TextMeasure> MakeQtTextMeasure();

// Writes `sheet` as a one-page PDF of exactly its paper's size to `path`,
// through the atomic writer: a link that may not be followed is refused, and
// a failed write leaves the file as it was. A sheet that was not laid out is
// refused with its error. The error names the path and the true reason.
Result WriteLabelSheetPdf(const LabelSheet& sheet, const std::string& path);

// The labels of `keypad`'s keys in `layout` under the title `title`, laid out
// with `settings` and written to `path`: the one call of the window and the
// command line. Fails with the layout's reason when the inserts do not fit.
Result MakeLabelSheetPdf(const TKeypadClass& keypad, int layout, const LabelSettings& settings,
                         const std::string& path, const std::string& title);

// A blank sheet for `layout` (the keycap template) written to `path`.
Result MakeBlankLabelSheetPdf(int layout, const LabelSettings& settings, const std::string& path,
                              const std::string& title);

} // namespace tarvo::labels
