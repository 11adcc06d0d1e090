// KeywrightTarvo: the macro editor for Tarvo keypads.
//
// The command-line commands, --help and --version need no display: they are
// decided before any window toolkit starts.
#include "common/DocumentsFolder.h"
#include "common/ParentConsole.h"
#include "common/ProgramArguments.h"
#include "common/UsageError.h"
#include "editor/files/EditorCli.h"
#include "editor/program/EditorStart.h"
#include "editor/window/logic/WindowArguments.h"
#include "generated/TarvoVersion.h"
#if TARVO_WITH_LABEL_PDF
#include "editor/labelpdf/HeadlessGui.h"
#include "editor/labelpdf/LabelSheetPdf.h"
#endif
#if TARVO_WITH_WINDOW
#include "editor/window/RunEditorWindow.h"
#endif

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

void PrintUsage(std::FILE* stream) {
    std::fputs("Usage: KeywrightTarvo [OPTION]... [DEFINITION.ckd]\n"
               "  or:  KeywrightTarvo --export DEFINITION.ckd\n"
               "  or:  KeywrightTarvo --convert IN.ckd OUT.ckd\n"
               "  or:  KeywrightTarvo --list DEFINITION.ckd\n"
               "  or:  KeywrightTarvo --labels DEFINITION.ckd OUT.pdf [OPTION]...\n"
               "Macro editor for Tarvo programmable keypads. Without a command it opens\n"
               "its window, loading DEFINITION.ckd when given.\n"
               "\n",
               stream);
    // The options of the commands come from the command-line code and are printed between the two
    // parts of this text.
    std::fputs(tarvo::kEditorCliUsage, stream);
    std::fputs("  --screenshot PATH\n"
               "               save a PNG picture of the window once it is shown, then quit\n"
               "  --help       show this help and exit\n"
               "  --version    show the version and exit\n"
               "\n"
               "Exit status: 0 the command succeeded or the window was closed; 1 it failed\n"
               "(a file that cannot be read or written, no display for the window); 2 the\n"
               "command line was wrong.\n",
               stream);
}

// The label sheets are drawn with Qt, which starts only for them.
tarvo::LabelPdfWriter LabelPdf() {
#if TARVO_WITH_LABEL_PDF
    // Making the writer starts nothing; the body runs only when a command calls it, so the other
    // commands never set up Qt here.
    return [](const tarvo::TKeypadClass& keypad, int layout,
              const tarvo::labels::LabelSettings& settings, const std::string& path,
              const std::string& title) {
        // Must be a named object: it has to stay alive while the sheet is drawn, and a temporary
        // would be gone before the next statement.
        const tarvo::labels::HeadlessGui gui;
        return tarvo::labels::MakeLabelSheetPdf(keypad, layout, settings, path, title);
    };
#else
    // A build without label support hands over an empty writer, so the caller has to be ready for
    // one.
    return {};
#endif
}

} // namespace

// Classifies the arguments once, then either finishes in the switch with an exit status or leaves
// it to open the window.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments = tarvo::ProgramArguments(argc, argv);
    const tarvo::EditorStart start = tarvo::ClassifyEditorStart(arguments);
    // Has to come before the first output below; a window start skips it.
    if (tarvo::WritesToConsole(start))
        tarvo::UseParentConsole();
    switch (start) {
    case tarvo::EditorStart::CommandLine:
        // The command's own result becomes the exit status of the program.
        return tarvo::RunEditorCommandLine(arguments, tarvo::DefaultDocumentsFolder(), std::cout,
                                           std::cerr, LabelPdf());
    case tarvo::EditorStart::Help:
        // Help that was asked for goes to standard output with status 0, while a usage error goes
        // to standard error.
        PrintUsage(stdout);
        return 0;
    case tarvo::EditorStart::Version:
        std::printf("KeywrightTarvo %s\n", TARVO_VERSION);
        return 0;
    case tarvo::EditorStart::UsageError:
        // Parsed again because ClassifyEditorStart returns only the kind of start, not the error
        // text.
        tarvo::ReportUsageError(std::cerr, "KeywrightTarvo",
                                tarvo::ParseWindowArguments(arguments).error);
        return tarvo::kCliUsageError;
    case tarvo::EditorStart::Window:
        break;
    }
#if TARVO_WITH_WINDOW
    // Takes the raw arguments rather than the list made above.
    return tarvo::editor::RunEditorWindow(argc, argv);
#else
    // Commands, --help and --version still work in such a build; only a start that needs the
    // window ends here, with the status for failure.
    std::fputs("KeywrightTarvo: this build has no window (Qt 6 Widgets was not found)\n", stderr);
    return 1;
#endif
}
