#include "CliOptions.h"

#include "SystemSerialDevice.h"

namespace tarvo {

namespace {

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

} // namespace

bool WantsCommandLine(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--")
            return false;
        if (arg == "--cli" || arg == "--version" || IsHelp(arg))
            return true;
    }
    return false;
}

CliParseResult ParseCliOptions(const std::vector<std::string>& args) {
    CliOptions options;
    bool cli = false;
    bool help = false;
    bool version = false;
    bool answersGiven = false;
    std::optional<CliAction> command;
    std::vector<std::string> files;
    bool optionsEnded = false;

    for (const std::string& arg : args) {
        if (optionsEnded || arg.empty() || arg == "-" || arg.front() != '-') {
            files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--cli") {
            cli = true;
        } else if (IsHelp(arg)) {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--yes" || arg == "--no") {
            const CliAnswers answers = arg == "--yes" ? CliAnswers::Yes : CliAnswers::No;
            if (answersGiven && answers != options.answers)
                return {std::nullopt, "--yes and --no cannot be given together"};
            options.answers = answers;
            answersGiven = true;
        } else if (arg == "--erase" || arg == "--reboot" || arg == "--search") {
            const CliAction action = arg == "--erase"    ? CliAction::Erase
                                     : arg == "--reboot" ? CliAction::Reboot
                                                         : CliAction::Search;
            if (command && *command != action)
                return {std::nullopt, "only one of --erase, --reboot and --search can be given"};
            command = action;
        } else {
            return {std::nullopt, "unknown option " + arg};
        }
    }

    if (help) {
        options.action = CliAction::Help;
        return {options, {}};
    }
    if (version) {
        options.action = CliAction::Version;
        return {options, {}};
    }
    if (!cli)
        return {std::nullopt, "--cli is needed to run without the window"};
    if (files.size() > 1)
        return {std::nullopt, "only one FILE can be given"};
    if (command && !files.empty())
        return {std::nullopt, "a FILE cannot be given with --erase, --reboot or --search"};
    if (command) {
        options.action = *command;
    } else if (!files.empty()) {
        options.action = CliAction::Download;
        options.file = files.front();
    }
    return {options, {}};
}

std::string LoaderUsage() {
    return R"(Usage: TarvoLoad [FILE]
       TarvoLoad --cli [--yes | --no] [FILE]
       TarvoLoad --cli [--yes | --no] --erase | --reboot | --search

Loads user key definitions (.hex) or a firmware upgrade (.upg) into a Tarvo
keypad. Without --cli the loader opens its window; a FILE named there is
downloaded unattended and the window closes after a success.

Command line mode (--cli): the progress log goes to standard output, message
boxes to standard error.
  FILE        read FILE, identify the keypad, then download FILE to it
  (no FILE)   identify the keypad only
  --erase     identify the keypad, then erase its user memory
  --reboot    identify the keypad, then reboot it
  --search    look for the keypad on COM1 to COM16 and keep the port found
              in TarvoLoad.ini, then identify the keypad
  --yes       answer every question with Yes or OK
  --no        answer every question with No or Cancel
              (otherwise questions are asked on the terminal, and answered
              No or Cancel when standard input is not a terminal)
  -h, --help  show this text
  --version   show the version

The port comes from TarvoLoad.ini in <Documents>/Halvern/KeywrightTarvo;
)" + SystemPortHelp() +
           R"(
Exit status: 0 the job succeeded (download done, firmware upgraded, keypad
found, erase or reboot done, search found a keypad); 1 it failed or was
cancelled; 2 the command line was wrong.
)";
}

} // namespace tarvo
