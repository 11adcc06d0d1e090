#pragma once

#include "common/Result.h"
#include "editor/labels/LabelSheet.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tarvo {

class TKeypadClass;

// Exit statuses of the editor's command line.
inline constexpr int kCliSuccess = 0;
inline constexpr int kCliFailure = 1;
inline constexpr int kCliUsageError = 2;

// The usage lines of the command-line commands, for the program's help text.
extern const char kEditorCliUsage[];

// Writes the label sheet of `keypad`'s keys in `layout` as a PDF to `path`
// (labelpdf/LabelSheetPdf.h's MakeLabelSheetPdf, where the program has Qt).
using LabelPdfWriter = std::function<Result(const TKeypadClass& keypad, int layout,
                                            const labels::LabelSettings& settings,
                                            const std::string& path, const std::string& title)>;

// True when `arguments` (the program's arguments without its own name) ask
// for a command-line command rather than the window.
bool IsEditorCliCommand(const std::vector<std::string>& arguments);

// Runs a command-line command of the editor, which needs no display:
//   --export DEF.ckd        writes the user data image that saving DEF would
//                           write to DEF's .hex path, and passes DEF's download
//                           delay on to the loader settings file;
//   --list DEF.ckd          prints DEF's listing (DefinitionListing.h) on `out`;
//   --convert IN.ckd OUT.ckd  writes IN to OUT and OUT's .hex file exactly as
//                           Save As would, the loader settings update included;
//   --labels DEF.ckd OUT.pdf [--paper a4|letter] [--size MM]
//                           writes the label sheet of DEF's keys to OUT with
//                           `labelPdf`; nothing else is written. A paper or size
//                           that is not one of the choices is a usage error; a
//                           size too large for the page of DEF's layout fails.
// The settings folder lies in `documentsFolder`; --export and --convert create
// it when missing.
// --export, --convert and --labels print "Wrote <file>" on `out` for each file they
// wrote (the file a link leads to where one was followed), then their warnings
// on `err`; a loader settings file that cannot be updated is such a warning.
// Both output paths are judged before either file is written: a link that may
// not be followed (SaveTarget.h) fails the command with nothing written.
// Returns kCliSuccess; kCliFailure after one line on `err` naming the file and
// the problem; kCliUsageError after a usage message on `err`.
// Without `labelPdf` --labels fails: the build cannot write PDF files.
[[nodiscard]] int RunEditorCommandLine(const std::vector<std::string>& arguments,
                                       const std::string& documentsFolder, std::ostream& out,
                                       std::ostream& err, const LabelPdfWriter& labelPdf = {});

} // namespace tarvo
