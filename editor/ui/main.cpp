// KeywrightTarvo: the macro editor for Tarvo keypads.
#include "DocumentsFolder.h"
#include "EditorCli.h"
#include "TarvoVersion.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The caller picks the stream: stdout when help was asked for, stderr after an error. The text of
// kEditorCliUsage goes between the two parts printed here.
void PrintUsage(std::FILE* stream) {
    std::fputs("Usage: KeywrightTarvo [OPTION]... [DEFINITION.ckd]\n"
               "  or:  KeywrightTarvo --export DEFINITION.ckd\n"
               "  or:  KeywrightTarvo --convert IN.ckd OUT.ckd\n"
               "Macro editor for Tarvo programmable keypads.\n"
               "\n",
               stream);
    std::fputs(tarvo::kEditorCliUsage, stream);
    std::fputs("  --help       show this help and exit\n"
               "  --version    show the version and exit\n",
               stream);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Commands go first, with the whole argument list: the loop below knows only --help and
    // --version and refuses anything else.
    if (tarvo::IsEditorCliCommand(arguments))
        return tarvo::RunEditorCommandLine(arguments, tarvo::DefaultDocumentsFolder(), std::cout,
                                           std::cerr);
    // Each pass returns, so the first argument decides: "--help --bogus" prints the help and exits
    // with 0, "--bogus --help" exits with 2.
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            PrintUsage(stdout);
            return 0;
        }
        if (argument == "--version") {
            std::printf("KeywrightTarvo %s\n", TARVO_VERSION);
            return 0;
        }
        std::fprintf(stderr, "KeywrightTarvo: unknown option '%s'\n", argument.c_str());
        PrintUsage(stderr);
        return 2;
    }
    // Reached only without arguments.
    PrintUsage(stdout);
    return 0;
}
