/*
 * Turns the arguments after the program name into a CliOptions or an error text, and supplies the
 * usage text. ParseCliOptions works in two passes: its loop reads each argument and rejects what
 * is wrong by itself, then the checks after the loop settle the action and refuse combinations, so
 * those do not depend on the order of the options. WantsCommandLine is a separate, cheaper scan
 * that reports no errors. Nothing here opens a port or a file, and no state is kept between calls.
 */
#include "loader/cli/CliOptions.h"

#include "loader/serial/ComPortNames.h"
#include "loader/serial/SystemSerialDevice.h"

#include <charconv>

namespace tarvo {

namespace {

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

// The longest --wait: a day.
constexpr int kMaxWaitSeconds = 86400;

// A number above 255 is not an error at once: "COM300" falls through to the path test, fails there
// for want of a leading slash, and so gives nullopt. A path needs at least one character after the
// slash, and whether the device exists is not checked. The comPort of 0 marks that the device
// string counts.
std::optional<CliPort> ParsePort(const std::string& text) {
    if (const std::optional<int> number = ParseComPortName(text); number && *number <= 255)
        return CliPort{*number, {}};
    if (text.size() > 1 && text.front() == '/')
        return CliPort{0, text};
    return std::nullopt;
}

// Takes decimal digits only. from_chars skips no blanks and accepts no plus sign, but does read a
// minus, hence the test for negative values.
std::optional<int> ParseSeconds(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text, or "10s" would pass as 10. Empty text and
    // numbers too large for an int are reported through error.
    if (error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > kMaxWaitSeconds)
        return std::nullopt;
    return value;
}

} // namespace

// The scan stops at "--" because what follows is a file name, even if it is spelled "--cli".
bool WantsCommandLine(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--")
            return false;
        if (arg == "--cli" || arg == "--version" || arg == "--list-ports" || IsHelp(arg))
            return true;
    }
    return false;
}

CliParseResult ParseCliOptions(const std::vector<std::string>& args) {
    CliOptions options;
    bool cli = false;
    bool help = false;
    bool version = false;
    bool listPorts = false;
    bool answersGiven = false;
    std::optional<CliAction> command;
    std::vector<std::string> files;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The order of these tests matters: front() must not be called on an empty string, so
        // arg.empty() comes first. An empty argument and a lone "-" count as files, as does
        // everything after "--".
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
        } else if (arg == "--list-ports") {
            listPorts = true;
        } else if (arg == "-q" || arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "-v" || arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--port" || arg.starts_with("--port=")) {
            std::string value;
            if (arg == "--port") {
                // The value is the next argument whatever it looks like, so "--port --quiet" tries
                // "--quiet" as a port and is refused. The increment below keeps the loop from
                // reading the value again as a file.
                if (i + 1 == args.size())
                    return {std::nullopt, "--port needs a port: COMn or a device path"};
                value = args[++i];
            } else {
                // 7 is the length of "--port=", so "--port=COM3" leaves "COM3".
                value = arg.substr(7);
            }
            // A repeated --port replaces the earlier one, but each is checked as it is read.
            options.port = ParsePort(value);
            if (!options.port)
                return {std::nullopt, "--port takes COMn (n from 1) or a device path such as "
                                      "/dev/ttyUSB0, not '" +
                                          value + "'"};
        } else if (arg == "--wait") {
            options.waitSeconds = kDefaultWaitSeconds;
        } else if (arg.starts_with("--wait=")) {
            // "--wait=0" gives an optional that holds 0, which differs from the empty one left
            // when --wait is absent.
            options.waitSeconds = ParseSeconds(std::string_view(arg).substr(7));
            if (!options.waitSeconds)
                return {std::nullopt, "--wait=SECONDS takes a whole number from 0 to " +
                                          std::to_string(kMaxWaitSeconds) + ", not '" +
                                          arg.substr(7) + "'"};
        } else if (arg == "--yes" || arg == "--no") {
            const CliAnswers answers = arg == "--yes" ? CliAnswers::Yes : CliAnswers::No;
            // The flag is needed because answers starts as Ask: comparing with it alone would
            // refuse the very first --yes. Giving the same option twice is accepted.
            if (answersGiven && answers != options.answers)
                return {std::nullopt, "--yes and --no cannot be given together"};
            options.answers = answers;
            answersGiven = true;
        } else if (arg == "--erase" || arg == "--reboot" || arg == "--search") {
            const CliAction action = arg == "--erase"    ? CliAction::Erase
                                     : arg == "--reboot" ? CliAction::Reboot
                                                         : CliAction::Search;
            // Repeating the same command is harmless; only a different one is refused.
            if (command && *command != action)
                return {std::nullopt, "only one of --erase, --reboot and --search can be given"};
            command = action;
        } else {
            // Short options cannot be joined: "-qv" ends up here.
            return {std::nullopt, "unknown option " + arg};
        }
    }

    // Help and version come before the combination checks, so "--help --quiet --verbose" still
    // shows the help, and help wins over version. Errors found in the loop have already returned:
    // "--help --bogus" fails.
    if (help) {
        options.action = CliAction::Help;
        return {options, {}};
    }
    if (version) {
        options.action = CliAction::Version;
        return {options, {}};
    }
    if (options.quiet && options.verbose)
        return {std::nullopt, "--quiet and --verbose cannot be given together"};
    // Must stay ahead of the --cli test, since listing the ports works without it.
    if (listPorts) {
        if (command || !files.empty())
            return {std::nullopt, "--list-ports takes no FILE and no other command"};
        options.action = CliAction::ListPorts;
        return {options, {}};
    }
    if (!cli)
        return {std::nullopt, "--cli is needed to run without the window"};
    if (files.size() > 1)
        return {std::nullopt, "only one FILE can be given"};
    if (command && !files.empty())
        return {std::nullopt, "a FILE cannot be given with --erase, --reboot or --search"};
    // Comparing an optional with a value is false when the optional is empty, so no separate test
    // for a command is needed.
    if (command == CliAction::Search && options.port)
        return {std::nullopt, "--port cannot be given with --search, which looks at every port"};
    // At most one of command and file is left by now. With neither, the action keeps its default,
    // Identify.
    if (command) {
        options.action = *command;
    } else if (!files.empty()) {
        options.action = CliAction::Download;
        options.file = files.front();
    }
    return {options, {}};
}

// The raw strings are printed exactly as laid out here, line breaks and indentation included. The
// second one opens with a line break, which ends the text of SystemPortHelp. The default of 60
// seconds is typed by hand, so a change of kDefaultWaitSeconds must be repeated in the text.
std::string LoaderUsage() {
    return R"(Usage: TarvoLoad [FILE]
       TarvoLoad --cli [OPTION]... [FILE]
       TarvoLoad --cli [OPTION]... --erase | --reboot | --search
       TarvoLoad --list-ports

Loads user key definitions (.hex) or a firmware upgrade (.upg) into a Tarvo
keypad. Without --cli the loader opens its window; a FILE named there is
downloaded unattended and the window closes after a success, unless its log
holds a warning.

Command line mode (--cli): the progress log, the keypad's details and the
progress of a download go to standard output, message boxes to standard error.
  FILE        read FILE, identify the keypad, then download FILE to it
  (no FILE)   identify the keypad only
  --erase     identify the keypad, then erase its user memory
  --reboot    identify the keypad, then reboot it
  --search    look for the keypad on COM1 to COM16 and keep the port found
              in TarvoLoad.ini, then identify the keypad
  --port PORT use PORT for this run only: COMn, or a device such as
              /dev/ttyUSB0; TarvoLoad.ini is left as it is (its line
              settings still apply)
  --wait[=SECONDS]
              when no keypad answers, look again every second (serial port,
              then the USB bootloader) until one does, at most SECONDS
              (default 60); then go on with the job
  -q, --quiet show only errors and the final result
  -v, --verbose
              show every line of the log, also those the progress line folds in
  --yes       answer every question with Yes or OK
  --no        answer every question with No or Cancel
              (otherwise questions are asked on the terminal, and answered
              No or Cancel when standard input is not a terminal)
  --list-ports
              list COM1 to COM16 with the device each stands for and
              whether it is present
  -h, --help  show this text
  --version   show the version

The port comes from TarvoLoad.ini in <Documents>/Halvern/KeywrightTarvo;
)" + SystemPortHelp() +
           R"(
Ctrl+C, SIGTERM and SIGHUP stop a download, an upgrade or a wait: the
keypad's port is closed, the keypad hears nothing more, and the last line
says which of them stopped the job. A firmware upgrade stops only between two
blocks, never inside one, and leaves the keypad in its bootloader.

Exit status: 0 the job succeeded (download done, firmware upgraded, keypad
found, erase or reboot done, search found a keypad, ports listed); 1 it failed
or was cancelled; 2 the command line was wrong; 130 stopped by Ctrl+C, 143 by
SIGTERM, 129 by SIGHUP.
)";
}

} // namespace tarvo
