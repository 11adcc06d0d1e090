/*
 * Sorts a start by its arguments. A command is tested first, then --help and --version, whichever
 * comes first, and the window's own parsing last, so --help wins over an unknown option.
 */
#include "editor/program/EditorStart.h"

#include "editor/files/EditorCli.h"
#include "editor/window/logic/WindowArguments.h"

namespace tarvo {

EditorStart ClassifyEditorStart(const std::vector<std::string>& arguments) {
    if (IsEditorCliCommand(arguments))
        return EditorStart::CommandLine;
    for (const std::string& argument : arguments) {
        if (argument == "--help")
            return EditorStart::Help;
        if (argument == "--version")
            return EditorStart::Version;
    }
    if (!ParseWindowArguments(arguments).error.empty())
        return EditorStart::UsageError;
    return EditorStart::Window;
}

} // namespace tarvo
