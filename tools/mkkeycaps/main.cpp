// tarvo-mkkeycaps: writes the blank keycap label sheets shipped with the
// programs into a folder: for the 24-key and the 48-key keypad a PDF to print
// and an SVG to edit, at the default insert size on A4. Runs without a display.
//   tarvo-mkkeycaps FOLDER

#include "common/AtomicFile.h"
#include "editor/labelpdf/HeadlessGui.h"
#include "editor/labelpdf/LabelSheetPdf.h"
#include "editor/labels/KeyLabelText.h"
#include "editor/labels/LabelSheet.h"
#include "editor/labels/LabelSheetSvg.h"

#include <cstdio>
#include <string>

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "tarvo-mkkeycaps: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return Fail("usage: tarvo-mkkeycaps FOLDER");
    const std::string folder = argv[1];
    const tarvo::labels::HeadlessGui gui;
    const std::unique_ptr<tarvo::labels::TextMeasure> measure = tarvo::labels::MakeQtTextMeasure();
    const tarvo::labels::LabelSettings settings;
    for (int layout : {24, 48}) {
        const tarvo::labels::LabelSheet sheet = tarvo::labels::LayOutLabelSheet(
            tarvo::labels::BlankKeyLabelTexts(layout), layout, settings, *measure,
            tarvo::labels::LabelSheetTitle("", layout));
        if (!sheet.ok())
            return Fail(sheet.error);
        const std::string base = folder + "/Keycap Labels " + std::to_string(layout) + " keys";
        if (const tarvo::Result svg =
                tarvo::writeFileAtomically(base + ".svg", tarvo::labels::LabelSheetSvg(sheet));
            !svg.ok())
            return Fail(svg.error());
        if (const tarvo::Result pdf = tarvo::labels::WriteLabelSheetPdf(sheet, base + ".pdf");
            !pdf.ok())
            return Fail(pdf.error());
    }
    return 0;
}
