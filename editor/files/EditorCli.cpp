#include "editor/files/EditorCli.h"

#include "editor/files/DefinitionListing.h"
#include "editor/files/LabelOptions.h"
#include "editor/files/LayoutOnlyWindow.h"

#include "common/SaveTarget.h"
#include "common/SettingsFolder.h"
#include "common/SystemErrorText.h"
#include "common/TerminalText.h"
#include "common/UsageError.h"
#include "common/Utf8Path.h"
#include "editor/files/FileIO.h"
#include "editor/files/UserDataImage.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <algorithm>
#include <string_view>

namespace tarvo {

const char kEditorCliUsage[] =
    "  --export DEFINITION.ckd\n"
    "               write the user data image of the definition to its .hex file\n"
    "               (the definition's path with the last three characters replaced\n"
    "               by \"hex\") and pass its download delay on to the loader\n"
    "  --convert IN.ckd OUT.ckd\n"
    "               save the definition IN as OUT, with OUT's .hex file beside it\n"
    "  --list DEFINITION.ckd\n"
    "               print the definition's keypad-wide values and, one line each,\n"
    "               every key and level that holds anything or is a level key\n"
    "  --labels DEFINITION.ckd OUT.pdf [--paper a4|letter] [--size MM]\n"
    "               write a sheet of keycap labels for the definition's keys to\n"
    "               OUT.pdf: paper A4 (the default) or Letter, square inserts of\n"
    "               MM millimetres (8 to 40, default 14; the larger sizes fit the\n"
    "               24-key keypad only)\n";

namespace {

constexpr const char* kProgram = "KeywrightTarvo";

// Every line goes out through here: names of files and options, and texts read
// from files, reach the terminal with their control characters escaped.
void PrintLine(std::ostream& stream, const std::string& line) {
    stream << TerminalText(line) << '\n';
}

int Fail(std::ostream& err, const std::string& message) {
    PrintLine(err, std::string(kProgram) + ": " + message);
    return kCliFailure;
}

// One "warning:" line for each line of `warning`.
void Warn(std::ostream& err, std::string_view warning) {
    while (!warning.empty()) {
        const std::size_t end = std::min(warning.find('\n'), warning.size());
        PrintLine(err, std::string(kProgram) + ": warning: " + std::string(warning.substr(0, end)));
        warning.remove_prefix(std::min(end + 1, warning.size()));
    }
}

int UsageError(std::ostream& err, const std::string& message) {
    ReportUsageError(err, kProgram, message);
    return kCliUsageError;
}

// Reads a definition that must exist; an empty text on success, else the error.
// What the user should know about a definition that was read goes to `err`.
std::string Load(FileIO& files, const std::string& path, std::ostream& err) {
    // Only a path with nothing behind it is "no such file"; a folder on the way
    // that may not be searched or a loop of links is said as it is.
    if (const std::string problem = DefinitionPathProblem(path); !problem.empty())
        return "Unable to read " + path + ": " + problem;
    if (std::error_code ec; std::filesystem::is_directory(PathFromUtf8(path), ec))
        return "Unable to read " + path + ": " + SystemErrorText(EISDIR);
    if (!DefinitionFileExists(path))
        return path + ": no such file";
    const WarnedResult loaded = files.LoadDefinitionFile(path);
    if (!loaded.ok())
        return loaded.error();
    Warn(err, loaded.warning());
    return {};
}

} // namespace

bool IsEditorCliCommand(const std::vector<std::string>& arguments) {
    return !arguments.empty() && (arguments[0] == "--export" || arguments[0] == "--convert" ||
                                  arguments[0] == "--list" || arguments[0] == "--labels");
}

namespace {

// --labels: reads the definition and writes its label sheet, nothing else.
int RunLabels(const std::vector<std::string>& arguments, const std::string& documentsFolder,
              std::ostream& out, std::ostream& err, const LabelPdfWriter& labelPdf) {
    const LabelCommand command =
        ParseLabelCommand(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    if (!command.error.empty())
        return UsageError(err, command.error);

    const SettingsFolder settings(documentsFolder);
    TKeypadClass keypad;
    LayoutOnlyWindow window;
    FileIO files(keypad, window, settings);
    if (const std::string error = Load(files, command.definition, err); !error.empty())
        return Fail(err, error);
    const int layout = window.GuiKeyLayout();
    if (const std::string problem = labels::LabelSheetProblem(layout, command.settings);
        !problem.empty())
        return Fail(err, problem);
    if (!labelPdf)
        return Fail(err, "this build cannot write PDF files (it was made without Qt)");

    const SaveTarget target = resolveSaveTarget(command.output);
    if (!target.result.ok())
        return Fail(err, target.result.error());
    // Never a sheet over the definition it is made from.
    if (std::error_code ec; std::filesystem::equivalent(PathFromUtf8(command.definition),
                                                        PathFromUtf8(target.path), ec))
        return Fail(err, "Unable to write to " + command.output +
                             ": it is the definition the labels are made from");
    const std::string name = Utf8FromPath(PathFromUtf8(command.definition).filename());
    const Result written = labelPdf(keypad, layout, command.settings, command.output,
                                    labels::LabelSheetTitle(name, layout));
    if (!written.ok())
        return Fail(err, written.error());
    PrintLine(out, "Wrote " + target.path);
    out.flush();
    return kCliSuccess;
}

} // namespace

int RunEditorCommandLine(const std::vector<std::string>& arguments,
                         const std::string& documentsFolder, std::ostream& out, std::ostream& err,
                         const LabelPdfWriter& labelPdf) {
    if (!IsEditorCliCommand(arguments))
        return UsageError(err, arguments.empty() ? "no command given"
                                                 : "unknown command '" + arguments[0] + "'");
    if (arguments[0] == "--labels")
        return RunLabels(arguments, documentsFolder, out, err, labelPdf);
    const bool exporting = arguments[0] == "--export";
    const bool listing = arguments[0] == "--list";
    const std::size_t expected = exporting || listing ? 2 : 3;
    if (arguments.size() != expected)
        return UsageError(err, arguments[0] + (exporting || listing
                                                   ? " needs one definition file"
                                                   : " needs an input and an output file"));

    const SettingsFolder settings(documentsFolder);
    TKeypadClass keypad;
    LayoutOnlyWindow window;
    FileIO files(keypad, window, settings);
    const std::string& input = arguments[1];
    if (const std::string error = Load(files, input, err); !error.empty())
        return Fail(err, error);
    if (listing) {
        out << DefinitionListing(keypad, window.GuiKeyLayout());
        out.flush();
        if (!out)
            return Fail(err, "the listing could not be written");
        return kCliSuccess;
    }

    // Both files are judged before either is written: a link that may not be
    // followed refuses the whole command. The lines name the files the links
    // lead to, which are the ones written.
    const std::string definition = exporting ? input : arguments[2];
    const std::string hexPath = HexPathFor(definition);
    const SaveTarget definitionTarget = exporting ? SaveTarget{} : resolveSaveTarget(definition);
    if (!definitionTarget.result.ok())
        return Fail(err, definitionTarget.result.error());
    const SaveTarget hexTarget = resolveSaveTarget(hexPath);
    if (!hexTarget.result.ok())
        return Fail(err, hexTarget.result.error());

    // The program makes its settings folder at start; without it the loader
    // settings file is simply not there to update, so a failure only warns.
    if (const Result folder = settings.create(); !folder.ok())
        Warn(err, folder.error());

    if (exporting) {
        files.NoteLevelKeys();
    } else {
        if (const Result saved = files.SaveDefinitionFile(definition); !saved.ok())
            return Fail(err, saved.error());
        PrintLine(out, "Wrote " + definitionTarget.path);
    }
    const WarnedResult written = files.WriteUserDataImage(hexPath);
    if (!written.ok())
        return Fail(err, written.error());
    PrintLine(out, "Wrote " + hexTarget.path);
    out.flush();
    Warn(err, written.warning());
    return kCliSuccess;
}

} // namespace tarvo
