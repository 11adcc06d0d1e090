// The command line: its options, its view on the standard streams, and whole
// runs against the in-memory keypad.

#include "loader/cli/LoaderCli.h"
#include "generated/TarvoVersion.h"
#include "loader/app/LoaderBoxes.h"
#include "loader/cli/CliOptions.h"
#include "loader/cli/CliView.h"
#include "tests/loader/app/SessionFixture.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

// One command line and the job it must give. An empty action means that it must be refused, and
// then answers and file are not looked at.
struct ParseCase {
    const char* name;
    std::vector<std::string> args;
    std::optional<CliAction> action; // none: a usage error
    CliAnswers answers;
    std::string file;
};

// Fills in the usual answers and file, so a row names just what differs. The arguments are taken
// by value and moved on into the row.
ParseCase Case(const char* name, std::vector<std::string> args, std::optional<CliAction> action,
               CliAnswers answers = CliAnswers::Ask, std::string file = {}) {
    return {name, std::move(args), action, answers, std::move(file)};
}

class ParseOptions : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseOptions, ReadsTheJobOrRefuses) {
    const ParseCase& c = GetParam();
    const CliParseResult result = ParseCliOptions(c.args);
    // A refusal is two things at once: no options, so that nothing can run by mistake, and a text
    // that says why. The test returns here because there are no options to compare.
    if (!c.action) {
        EXPECT_FALSE(result.options);
        EXPECT_FALSE(result.error.empty());
        return;
    }
    // ASSERT rather than EXPECT, since the lines below read through the optional. The parser's own
    // error is printed when a good command line is refused.
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_EQ(result.options->action, *c.action);
    EXPECT_EQ(result.options->answers, c.answers);
    EXPECT_EQ(result.options->file, c.file);
}

// The order of options and file is free, and after "--" a word such as "-odd.upg" is a file even
// with its dash. Help wins over the mistake of two files, so it can be had from any half-typed
// line. Pairs that contradict each other are refused instead of letting the later one win.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ParseOptions,
    ::testing::Values(
        Case("IdentifyOnly", {"--cli"}, CliAction::Identify),
        Case("File", {"--cli", "pad.hex"}, CliAction::Download, CliAnswers::Ask, "pad.hex"),
        Case("FileFirstThenYes", {"my pad.hex", "--cli", "--yes"}, CliAction::Download,
             CliAnswers::Yes, "my pad.hex"),
        Case("DashFileAfterEnd", {"--cli", "--no", "--", "-odd.upg"}, CliAction::Download,
             CliAnswers::No, "-odd.upg"),
        Case("Erase", {"--cli", "--erase", "--yes"}, CliAction::Erase, CliAnswers::Yes),
        Case("Reboot", {"--cli", "--reboot"}, CliAction::Reboot),
        Case("Search", {"--search", "--cli"}, CliAction::Search),
        Case("Help", {"--help"}, CliAction::Help),
        Case("HelpWinsOverErrors", {"--cli", "a.hex", "b.hex", "-h"}, CliAction::Help),
        Case("Version", {"--version"}, CliAction::Version),
        Case("NoCli", {"pad.hex"}, std::nullopt),
        Case("YesAndNo", {"--cli", "--yes", "--no"}, std::nullopt),
        Case("TwoFiles", {"--cli", "a.hex", "b.hex"}, std::nullopt),
        Case("TwoCommands", {"--cli", "--erase", "--reboot"}, std::nullopt),
        Case("CommandAndFile", {"--cli", "--search", "a.hex"}, std::nullopt),
        Case("UnknownOption", {"--cli", "--fast"}, std::nullopt)),
    [](const auto& info) { return info.param.name; });

// One command line with the settings of the run it must give. No port and no wait are different
// from 0: port 0 means that a device path is given instead, and a wait of 0 seconds is a wait that
// was asked for. The defaults are those of a plain identification.
struct RunOptionCase {
    const char* name;
    std::vector<std::string> args;
    bool ok;
    std::optional<int> comPort = {}; // with the device below when 0
    std::string device = {};
    std::optional<int> waitSeconds = {};
    bool quiet = false;
    CliAction action = CliAction::Identify;
    bool verbose = false;
};

class ParseRunOptions : public ::testing::TestWithParam<RunOptionCase> {};

TEST_P(ParseRunOptions, ReadsPortWaitQuietAndVerboseOrRefuses) {
    const RunOptionCase& c = GetParam();
    const CliParseResult result = ParseCliOptions(c.args);
    if (!c.ok) {
        EXPECT_FALSE(result.options);
        EXPECT_FALSE(result.error.empty());
        return;
    }
    ASSERT_TRUE(result.options) << result.error;
    const CliOptions& options = *result.options;
    EXPECT_EQ(options.action, c.action);
    // Checks first that both have a port or neither has. This EXPECT does not stop the test, so
    // the condition below keeps a wrong result from being read through an empty optional.
    EXPECT_EQ(options.port.has_value(), c.comPort.has_value());
    if (options.port && c.comPort) {
        EXPECT_EQ(options.port->comPort, *c.comPort);
        EXPECT_EQ(options.port->device, c.device);
    }
    EXPECT_EQ(options.waitSeconds, c.waitSeconds);
    EXPECT_EQ(options.quiet, c.quiet);
    EXPECT_EQ(options.verbose, c.verbose);
}

// A bare --wait means 60 seconds, but "--wait=" with nothing after it is refused, not taken as the
// default. One second above the limit of 86400 is refused as well. --port takes its value as the
// next word or after "=", and it cannot go with --search, which finds the port itself. Listing the
// ports works without --cli.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ParseRunOptions,
    ::testing::Values(
        RunOptionCase{"PortComName", {"--cli", "--port", "COM5"}, true, 5, "", std::nullopt},
        RunOptionCase{"PortWithEquals", {"--cli", "--port=COM12"}, true, 12, "", std::nullopt},
        RunOptionCase{"PortDevice",
                      {"--cli", "--port", "/dev/ttyUSB1"},
                      true,
                      0,
                      "/dev/ttyUSB1",
                      std::nullopt},
        RunOptionCase{"PortZero", {"--cli", "--port", "COM0"}, false},
        RunOptionCase{"PortWord", {"--cli", "--port", "usb"}, false},
        RunOptionCase{"PortMissing", {"--cli", "--port"}, false},
        RunOptionCase{"PortWithSearch", {"--cli", "--search", "--port", "COM3"}, false},
        RunOptionCase{"WaitDefault", {"--cli", "--wait"}, true, std::nullopt, "", 60},
        RunOptionCase{"WaitSeconds", {"--cli", "--wait=5"}, true, std::nullopt, "", 5},
        RunOptionCase{"WaitZero", {"--cli", "--wait=0"}, true, std::nullopt, "", 0},
        RunOptionCase{"WaitNegative", {"--cli", "--wait=-1"}, false},
        RunOptionCase{"WaitWord", {"--cli", "--wait=soon"}, false},
        RunOptionCase{"WaitTooLong", {"--cli", "--wait=86401"}, false},
        RunOptionCase{"WaitEmpty", {"--cli", "--wait="}, false},
        RunOptionCase{"QuietShort", {"--cli", "-q"}, true, std::nullopt, "", std::nullopt, true},
        RunOptionCase{
            "QuietLong", {"--quiet", "--cli"}, true, std::nullopt, "", std::nullopt, true},
        RunOptionCase{"VerboseShort",
                      {"--cli", "-v"},
                      true,
                      std::nullopt,
                      "",
                      std::nullopt,
                      false,
                      CliAction::Identify,
                      true},
        RunOptionCase{"VerboseLong",
                      {"--verbose", "--cli"},
                      true,
                      std::nullopt,
                      "",
                      std::nullopt,
                      false,
                      CliAction::Identify,
                      true},
        RunOptionCase{"QuietAndVerbose", {"--cli", "-q", "--verbose"}, false},
        RunOptionCase{"ListPortsWithoutCli",
                      {"--list-ports"},
                      true,
                      std::nullopt,
                      "",
                      std::nullopt,
                      false,
                      CliAction::ListPorts},
        RunOptionCase{"ListPortsWithAFile", {"--list-ports", "pad.hex"}, false}),
    [](const auto& info) { return info.param.name; });

// Decides between the command line and the window before the options are read in full. --port
// alone leaves the choice with the window, and after "--" even "--cli" is the name of a file. A
// true answer says nothing about whether the options are valid.
TEST(WantsCommandLine, OnlyForTheCommandLineOptionsBeforeTheEndOfOptions) {
    EXPECT_FALSE(WantsCommandLine({}));
    EXPECT_FALSE(WantsCommandLine({"pad.hex"}));
    EXPECT_TRUE(WantsCommandLine({"pad.hex", "--cli"}));
    EXPECT_TRUE(WantsCommandLine({"-h"}));
    EXPECT_TRUE(WantsCommandLine({"--version"}));
    EXPECT_TRUE(WantsCommandLine({"--list-ports"}));
    EXPECT_FALSE(WantsCommandLine({"--port", "COM3", "pad.hex"}));
    EXPECT_FALSE(WantsCommandLine({"--", "--cli"}));
}

// The streams of one view, kept apart so that a test can tell the log on standard output from the
// questions and messages on standard error.
struct ViewStreams {
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
};

TEST(CliView, WritesTheLogWithPlainLineEndsAndEndsTheLastLine) {
    ViewStreams s;
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, false);
    // Two pieces that make one line: the second has no line end in front and continues the first.
    // The line end before the first is dropped, as it would open the output with a blank line.
    view.appendLog("\r\n Serial: Contacting device. ");
    view.appendLog("SUCCESS.");
    // Ends the open line and erases nothing. The next text has no line end of its own, so
    // "Rebooting keypad." would otherwise stick to "SUCCESS.".
    view.clearLog();
    view.appendLog("Rebooting keypad.\r\n\r\nClick");
    view.finish();
    // Called twice on purpose: the line is already ended, so the second call must not add an empty
    // one.
    view.finish();
    EXPECT_EQ(s.out.str(), " Serial: Contacting device. SUCCESS.\nRebooting keypad.\n\nClick\n");
    EXPECT_EQ(s.err.str(), "");
}

// One way to answer a question: the option given, whether the input is a terminal, what is typed,
// and the prompt as it must look after the box text.
struct AskCase {
    const char* name;
    CliAnswers answers;
    bool terminal;
    std::string input;
    MessageAnswer expected;
    const char* prompt; // after the box text
};

class CliQuestion : public ::testing::TestWithParam<AskCase> {};

TEST_P(CliQuestion, IsAnsweredByTheOptionOrTheTerminal) {
    const AskCase& c = GetParam();
    ViewStreams s;
    // Filled before the question is put, because ask() reads the answer in the same call.
    s.in.str(c.input);
    CliView view(s.out, s.err, s.in, c.answers, c.terminal);
    EXPECT_EQ(view.ask(BoxData(LoaderBox::EraseConfirmation)), c.expected);
    // Caption, text and prompt all go to standard error, so a log sent to a file stays free of
    // questions.
    EXPECT_EQ(s.err.str(),
              std::string("Confirm Keypad Erase\nErase USER Memory/Settings?\n") + c.prompt);
}

// An answer that nobody types is printed with its reason. --no holds although "ok" is waiting on a
// terminal, and without a terminal the same "ok" is not taken. Typed answers may have blanks
// around them and any case, and "y" counts for OK. Anything else, and the end of the input, means
// Cancel, so the erase needs a clear yes.
INSTANTIATE_TEST_SUITE_P(
    Answers, CliQuestion,
    ::testing::Values(
        AskCase{"Yes", CliAnswers::Yes, false, "", MessageAnswer::Ok, "[OK/Cancel] OK (--yes)\n"},
        AskCase{"No", CliAnswers::No, true, "ok\n", MessageAnswer::Cancel,
                "[OK/Cancel] Cancel (--no)\n"},
        AskCase{"NotATerminal", CliAnswers::Ask, false, "ok\n", MessageAnswer::Cancel,
                "[OK/Cancel] Cancel (standard input is not a terminal)\n"},
        AskCase{"TypedOk", CliAnswers::Ask, true, " OK \n", MessageAnswer::Ok, "[OK/Cancel] "},
        AskCase{"TypedY", CliAnswers::Ask, true, "y\n", MessageAnswer::Ok, "[OK/Cancel] "},
        AskCase{"TypedOther", CliAnswers::Ask, true, "sure\n", MessageAnswer::Cancel,
                "[OK/Cancel] "},
        AskCase{"EndOfInput", CliAnswers::Ask, true, "", MessageAnswer::Cancel, "[OK/Cancel] "}),
    [](const auto& info) { return info.param.name; });

TEST(CliView, YesNoQuestionsAndMessagesShowCaptionAndTextLines) {
    ViewStreams s;
    s.in.str("yes\n");
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, true);
    // Leaves a line open on standard output. The box must then begin with a line end so that its
    // caption does not run on after "Open"; the question cases above have no log and expect none.
    view.appendLog("Open");
    EXPECT_EQ(view.ask(BoxData(LoaderBox::ActivateBootloader)), MessageAnswer::Yes);
    view.showMessage(BoxData(LoaderBox::RebootWithoutKeypad));
    // Each box is its caption followed by the text's own lines. The first has [Yes/No] instead of
    // [OK/Cancel], and the message that needs no answer has no prompt at all.
    EXPECT_EQ(s.err.str(), "\nTarvoLoad: Flash Update Note\n"
                           "Your device needs to be in Bootloader mode.\n"
                           "Would you like to activate it?\n[Yes/No] "
                           "\nTarvoLoad: Reboot Settings Note\n"
                           "No keypad found!\nPlease attach and \"ping\" your Quillon.\n");
}

TEST(CliView, ShowsControlCharactersFromFilesEscaped) {
    ViewStreams s;
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, false);
    // The escapes here stand for text out of a file. The line ends around them are the log's own
    // and stay line ends; the last one closes the line, so finish() has nothing to add.
    view.appendLog("\r\n...\x1B[31mred\x1B[0m\r\n");
    view.finish();
    // Each escape character comes out as the four visible characters \x1B, and the rest of the
    // text is left as it was.
    EXPECT_EQ(s.out.str(), "...\\x1B[31mred\\x1B[0m\n");
}

// Whole command line runs on the in-memory serial line and virtual time.
class CliRun : public SessionTest {
  protected:
    // Runs one command line as the program would and returns its exit status. Both outputs are
    // emptied first, so each check sees its own run. The keypad, the files, the time and the
    // signal counter are kept from run to run, and a test that needs them fresh must reset them.
    int run(std::vector<std::string> args, bool terminal = false, const std::string& input = "") {
        out_.str("");
        err_.str("");
        std::istringstream in(input);
        // Uses the clock a test has put in, otherwise the fixture's. The cast gives both branches
        // of the choice the same type, a Clock reference.
        CliSystem system{runClock_ ? *runClock_ : static_cast<Clock&>(clock_),
                         documents_.path(),
                         [this](const std::string& folder) {
                             // The run asks for its serial devices with the settings folder it
                             // worked out. Noting the folder lets a test check the path, and the
                             // wrapper, when set, stands between the run and the in-memory line.
                             settingsFolders_.push_back(folder);
                             SerialDeviceFactory devices = line_.Factory();
                             return wrapDevices_ ? wrapDevices_(std::move(devices)) : devices;
                         },
                         portLookup_,
                         terminal,
                         false,
                         &interrupts_,
                         &stopSignal_};
        return RunLoaderCli(args, system, out_, err_, in);
    }

    // Hold the output of the last run() only.
    std::ostringstream out_;
    std::ostringstream err_;
    std::vector<std::string> settingsFolders_;
    // What a signal handler would count up. run() does not set it back, so a second run after an
    // interrupted one starts out interrupted unless the test clears it.
    std::atomic<int> interrupts_{0};
    // The number of the signal behind the count. It stays 0 where a test does not care.
    std::atomic<int> stopSignal_{0};
    // Stands between the run and the in-memory line when set.
    std::function<SerialDeviceFactory(SerialDeviceFactory)> wrapDevices_;
    // Finds the device path behind a COM number, given the number and the settings folder. It is
    // empty unless a test sets it, and the identity then shows "(no device)".
    std::function<std::optional<std::string>(int, const std::string&)> portLookup_;
    // Not owned: a clock set here must live until run() has returned.
    Clock* runClock_ = nullptr;
};

// What the identification of the standard scripted keypad shows.
constexpr const char* kScriptedKeypadIdentity = "Port:        COM3 = (no device), 9600 baud\n"
                                                "Connection:  Virtual COM\n"
                                                "Model:       TV-24 Keypad, 24 keys\n"
                                                "Version:     Tarvo24 v4.10       (20240611)\n"
                                                "Firmware:    41\n"
                                                "Bootloader:  Installed\n"
                                                "User memory: Programmed\n";

TEST_F(CliRun, HelpAndVersion) {
    EXPECT_EQ(run({"--help"}), kExitSucceeded);
    // Compared with the function that makes the text, so the wording can change without a change
    // here.
    EXPECT_EQ(out_.str(), LoaderUsage());
    EXPECT_EQ(run({"--version"}), kExitSucceeded);
    EXPECT_EQ(out_.str(), std::string("TarvoLoad ") + TARVO_VERSION + "\n");
}

// A faulty command line and the one problem it must be told, without the program's name in front.
struct UsageErrorCase {
    const char* name;
    std::vector<std::string> args;
    std::string problem; // the first line, after the program's name
};

// CliRun is already a googletest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring a second Test base along.
class CliUsageError : public CliRun, public ::testing::WithParamInterface<UsageErrorCase> {};

// The one thing wrong and where the help is, on standard error only; the
// keypad hears nothing.
TEST_P(CliUsageError, SaysWhatIsWrongInTwoLines) {
    // The usage status differs from a failed run, so a script can tell a wrong command line from a
    // keypad that did not answer.
    EXPECT_EQ(run(GetParam().args), kExitUsage);
    EXPECT_EQ(err_.str(), "TarvoLoad: " + GetParam().problem +
                              "\nTry 'TarvoLoad --help' for more information.\n");
    EXPECT_EQ(out_.str(), "");
    EXPECT_TRUE(line_.Writes().empty());
}

// The messages quote what was typed, and the last row shows that the quote is escaped as the log
// is: the ESC character in the option comes out as \x1B.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CliUsageError,
    ::testing::Values(
        UsageErrorCase{"UnknownOption", {"--cli", "--foo"}, "unknown option --foo"},
        UsageErrorCase{"WaitWord",
                       {"--cli", "--wait=x"},
                       "--wait=SECONDS takes a whole number from 0 to 86400, not 'x'"},
        UsageErrorCase{"PortWord",
                       {"--cli", "--port", "usb"},
                       "--port takes COMn (n from 1) or a device path such as /dev/ttyUSB0, "
                       "not 'usb'"},
        UsageErrorCase{
            "PortMissing", {"--cli", "--port"}, "--port needs a port: COMn or a device path"},
        UsageErrorCase{
            "YesAndNo", {"--cli", "--yes", "--no"}, "--yes and --no cannot be given together"},
        UsageErrorCase{"QuietAndVerbose",
                       {"--cli", "-v", "-q"},
                       "--quiet and --verbose cannot be given together"},
        UsageErrorCase{"NoCli", {"pad.hex", "--yes"}, "--cli is needed to run without the window"},
        UsageErrorCase{"TwoFiles", {"--cli", "a.hex", "b.hex"}, "only one FILE can be given"},
        UsageErrorCase{"ControlCharacters", {"--cli", "--\x1B[2J"}, "unknown option --\\x1B[2J"}),
    [](const auto& info) { return info.param.name; });

TEST_F(CliRun, IdentifiesOnTheStandardOutputInTheSettingsFolder) {
    // The settings file names COM3, and that port must turn up in both the log and the identity.
    writeSettings(3);
    EXPECT_EQ(run({"--cli"}), kExitSucceeded);
    // The log comes first, then a blank line, then the identity as a block of its own. The whole
    // text is compared, so an additional line anywhere fails the test.
    EXPECT_EQ(out_.str(), std::string("Reading TarvoLoad.ini:"
                                      "\n INI   : Found port setting (COM3, Baud=9600)."
                                      "\nChecking for Keypad on COM port:"
                                      "\n Serial: Contacting device. SUCCESS."
                                      "\n Serial: Getting version information. SUCCESS.\n\n") +
                              kScriptedKeypadIdentity);
    EXPECT_EQ(err_.str(), "");
    // A list of exactly one folder: the devices were asked for once, and with the application's
    // own folder below the documents.
    EXPECT_EQ(settingsFolders_,
              std::vector<std::string>{documents_.path() + "/Halvern/KeywrightTarvo"});
}

TEST_F(CliRun, IdentificationFailsWithoutKeypad) {
    writeSettings(3);
    // Without scripted replies the port still opens but the keypad stays silent.
    keypad_.replies.clear();
    EXPECT_EQ(run({"--cli"}), kExitFailed);
    // The cable hint is the last line and speaks of --port and --search, since there is no Port
    // Setup menu here. No identity may follow it.
    EXPECT_TRUE(out_.str().ends_with("\n RS232 : ERROR! Keypad not found."
                                     "\n ===> Check your Keypad cable, or choose the port with "
                                     "--port or --search.\n"))
        << out_.str();
}

TEST_F(CliRun, IdentifiesTheBootloaderAsAKeypad) {
    plugBootloader();
    EXPECT_EQ(run({"--cli"}), kExitSucceeded);
    // The session is the command line's own, so the clock cannot wait for its HID
    // link to settle: what the bootloader answers in time is not certain here.
    EXPECT_TRUE(out_.str().starts_with("Reading TarvoLoad.ini:\n USB   : Bootloader found - "))
        << out_.str();
}

TEST_F(CliRun, DownloadsAFileWithoutTheWindowsPauses) {
    writeSettings(3);
    const Bytes image = UserImage(24);
    // The file is read before the keypad is contacted, so a bad file would be known before
    // anything is sent.
    EXPECT_EQ(run({"--cli", writeFile("pad.hex", HexText(image))}), kExitSucceeded);
    EXPECT_TRUE(received(image));
    EXPECT_TRUE(out_.str().starts_with("Open data file (from command line):\n"
                                       "...File read successfully.\n"
                                       "Reading TarvoLoad.ini:"));
    // The identity stands between the log of the identification and the download. The output is a
    // pipe here, so the first progress line is that of 10%, with three cells filled.
    EXPECT_NE(out_.str().find("Serial: Getting version information. SUCCESS.\n\n" +
                              std::string(kScriptedKeypadIdentity) +
                              "\nDownloading USER HEX file:\n[###"),
              std::string::npos)
        << out_.str();
    EXPECT_TRUE(out_.str().ends_with("] 100%  220/220 bytes\n...USER Download SUCCESS!\n"))
        << out_.str();
    // Virtual time records the length of each sleep. The last is the second the keypad needs to
    // reboot, and the one before it must be of another length, so the window's own pause of a
    // second has not crept in.
    EXPECT_EQ(time_.sleeps().back(), 1000) << "only the keypad's own reboot pause";
    EXPECT_NE(time_.sleeps().end()[-2], 1000);
}

// Options and typed input for a download that raises a question, and the exit status that shows
// how the question was decided.
struct QuestionRunCase {
    const char* name;
    std::vector<std::string> options;
    bool terminal;
    const char* input;
    int status;
};

class CliCableQuestion : public CliRun, public ::testing::WithParamInterface<QuestionRunCase> {};

TEST_P(CliCableQuestion, DecidesTheDownload) {
    const QuestionRunCase& c = GetParam();
    writeSettings(3);
    // This reply and the changed user image are what sets the run apart from the plain download
    // above, and with them it asks about the cable before it sends.
    keypad_.replies[0x05] = {{'r'}, {}};
    std::vector<std::string> args = c.options;
    args.push_back("--cli");
    args.push_back(writeFile("pad.hex", HexText(UserImage(24, 7))));

    EXPECT_EQ(run(args, c.terminal, c.input), c.status);
    EXPECT_TRUE(err_.str().starts_with("TarvoLoad: Possible Cable Conflict\n"
                                       "You are attempting to download a USB CDC Virtual COM"))
        << err_.str();
    // The image stays empty exactly when the run fails. A refused question must therefore stop the
    // download before its first byte, not in the middle.
    EXPECT_EQ(keypad_.image.empty(), c.status != kExitSucceeded);
    if (c.status != kExitSucceeded) {
        EXPECT_TRUE(out_.str().ends_with("\n...Cancelled.\n"));
    }
}

// An option decides even against typed input, and without a terminal the waiting "ok" is not used,
// so a script has to say --yes itself.
INSTANTIATE_TEST_SUITE_P(
    Answers, CliCableQuestion,
    ::testing::Values(QuestionRunCase{"Yes", {"--yes"}, false, "", kExitSucceeded},
                      QuestionRunCase{"No", {"--no"}, true, "ok\n", kExitFailed},
                      QuestionRunCase{"AskedOk", {}, true, "ok\n", kExitSucceeded},
                      QuestionRunCase{"AskedNo", {}, true, "no\n", kExitFailed},
                      QuestionRunCase{"NoTerminal", {}, false, "ok\n", kExitFailed}),
    [](const auto& info) { return info.param.name; });

TEST_F(CliRun, AFileOfAnotherTypeFailsWithoutIdentification) {
    writeSettings(3);
    // The name alone decides here. The run ends at the file's line with nothing about the settings
    // or the port, and the empty list of writes shows that the keypad was not spoken to.
    EXPECT_EQ(run({"--cli", writeFile("pad.ckd", "x")}), kExitFailed);
    EXPECT_EQ(out_.str(), "Open data file (from command line):\n"
                          "... ERROR: INVALID FILE TYPE! *** Use HEX, UPG or CKD ***\n");
    EXPECT_TRUE(line_.Writes().empty());
}

TEST_F(CliRun, EraseAndRebootFollowTheIdentification) {
    writeSettings(3);
    EXPECT_EQ(run({"--cli", "--erase", "--yes"}), kExitSucceeded);
    // In a pipe the opening 0/2 is not printed, so 1/2 is the first step to be seen. The second
    // step is reported after the result, which puts the full bar at the very end.
    EXPECT_TRUE(out_.str().ends_with("User memory: Programmed\nErasing Keypad User Settings:\n"
                                     "[###############---------------]  50%  1/2 steps\n"
                                     "...ERASE COMPLETE.\n\nYour keypad should reboot "
                                     "momentarily.\n"
                                     "[##############################] 100%  2/2 steps\n"))
        << out_.str();
    // Without --yes and without a terminal the confirmation comes out as Cancel. That is a failed
    // run, so a script does not take the memory for erased.
    EXPECT_EQ(run({"--cli", "--erase"}), kExitFailed) << "not confirmed";
    EXPECT_EQ(run({"--cli", "--reboot"}), kExitSucceeded);
    // One reboot comes from the confirmed erase and one from --reboot. The erase that was not
    // confirmed must not have added a third.
    EXPECT_EQ(keypad_.reboots, 2);

    // A silent keypad turns the reboot into a message box. It goes to standard error and starts
    // with a line end, since the log has been writing before it.
    keypad_.replies.clear();
    EXPECT_EQ(run({"--cli", "--reboot"}), kExitFailed);
    EXPECT_TRUE(err_.str().starts_with("\nTarvoLoad: Reboot Settings Note\n")) << err_.str();
}

TEST_F(CliRun, AFirmwareTitleCannotDriveTheTerminal) {
    // The title in the upgrade file holds sequences that clear the screen and change the window's
    // title. The file itself is well formed, so the title does reach the log.
    const BuiltUpgradeFile built =
        BuildUpgradeFile({}, 0x21, "\x1B[2J\x1B]0;owned\x07Tarvo firmware");
    ASSERT_TRUE(built.ok) << built.error;
    // --no keeps the run from going on past a question. The exit status is not looked at, as just
    // the shown text matters here.
    run({"--cli", "--no", writeFile("fw.upg", built.text)});
    EXPECT_TRUE(out_.str().starts_with("Open data file (from command line):\n"
                                       "...\\x1B[2J\\x1B]0;owned\\x07Tarvo firmware\n"))
        << out_.str();
    // Both streams are searched for a raw escape character, because the title could also turn up
    // in the text of a question on standard error.
    EXPECT_EQ(out_.str().find('\x1B'), std::string::npos);
    EXPECT_EQ(err_.str().find('\x1B'), std::string::npos);
}

TEST_F(CliRun, ABootloaderThatCannotBeOpenedFails) {
    plugBootloader("24s", "open-fail");
    // A bootloader that is found but cannot be opened is a failure of its own, told with the
    // system's reason, not reported as a missing keypad.
    EXPECT_EQ(run({"--cli"}), kExitFailed);
    EXPECT_NE(out_.str().find("\n USB   : Bootloader found, but it cannot be opened: "
                              "Permission denied.\n"),
              std::string::npos)
        << out_.str();
}

TEST_F(CliRun, ASearchThatCannotStoreThePortFails) {
    TARVO_NEEDS_FILE_SIZE_LIMIT();
    writeSettings(2);
    // Kept to compare at the end: the search is going to fail in writing this very file.
    const std::string before = test::readBytes(settingsFile());
    // The keypad is on COM6 while the settings say COM2, so the search has something new to store.
    line_.SetPorts({"COM6"});
    int status = 0;
    {
        // Allows files of 16 bytes at most, too few for the settings. The inner block ends the
        // limit before the checks, and status is declared outside it so that it is still there.
        const test::FileSizeLimit full(16);
        status = run({"--cli", "--search"});
    }
    EXPECT_EQ(status, kExitFailed);
    EXPECT_TRUE(out_.str().starts_with(" INI   : ERROR! The port found (COM6) is not stored: "
                                       "Unable to write to " +
                                       settingsFile()))
        << out_.str();
    // A write that breaks off must leave the old settings byte for byte, neither cut short nor
    // half replaced.
    EXPECT_EQ(test::readBytes(settingsFile()), before);
}

TEST_F(CliRun, SearchWritesThePortThenIdentifies) {
    // No settings are written beforehand. The COM6 in the log therefore shows that the search
    // stored its port and that the identification read it back.
    line_.SetPorts({"COM6"});
    EXPECT_EQ(run({"--cli", "--search"}), kExitSucceeded);
    EXPECT_TRUE(out_.str().starts_with("Reading TarvoLoad.ini:"
                                       "\n INI   : Found port setting (COM6, Baud=9600)."))
        << out_.str();

    // The port is still there but nobody answers on it, so a port that opens does not count as
    // found. The message names the whole range searched.
    keypad_.replies.clear();
    EXPECT_EQ(run({"--cli", "--search"}), kExitFailed);
    EXPECT_EQ(err_.str(), "TarvoLoad Search Failed\nCould not locate Keypad on COM1 through "
                          "COM16.\n");
}

TEST_F(CliRun, ShowsTheIdentityOfABootloader) {
    // The run starts with a bootloader on USB and no settings file, so nothing here comes from a
    // serial port.
    plugBootloader("48s");
    EXPECT_EQ(run({"--cli"}), kExitSucceeded);
    // The feature report is read at once; the texts the bootloader sends later
    // are not certain in time here (see above), the program test shows them.
    EXPECT_NE(out_.str().find("\n\nPort:        USB\nConnection:  USB bootloader\n"
                              "Model:       Base Model Tarvo48\n"),
              std::string::npos)
        << out_.str();
}

TEST_F(CliRun, ShowsNoIdentityWhenNoKeypadAnswered) {
    writeSettings(3);
    keypad_.replies.clear();
    EXPECT_EQ(run({"--cli"}), kExitFailed);
    // "Port:" is the first line of the identity block. If the failed run had printed the block
    // with empty or old values, it would be found here.
    EXPECT_EQ(out_.str().find("Port:"), std::string::npos) << out_.str();
}

// --port is for one run: the settings file keeps its bytes, and none is made
// where there was none.
TEST_F(CliRun, APortForThisRunLeavesTheSettingsFileAlone) {
    // The file names COM2 and a download delay of 25. Just the port is to be replaced for the run.
    writeSettings(2, 25);
    const std::string before = test::readBytes(settingsFile());
    // COM5 is the one port the line has, so the run can succeed only if --port wins over the COM2
    // of the file.
    line_.SetPorts({"COM5"});
    EXPECT_EQ(run({"--cli", "--port", "COM5"}), kExitSucceeded) << out_.str();
    // The log gives COM5 as the setting in force, and the delay below it still comes from the
    // file.
    EXPECT_NE(out_.str().find(" INI   : Found port setting (COM5, Baud=9600).\n"
                              "       : DownloadDelay = 25\n"),
              std::string::npos)
        << out_.str();
    EXPECT_EQ(test::readBytes(settingsFile()), before);

    // The second half, without a settings file: a whole download must work from --port alone and
    // still not create the file.
    std::filesystem::remove(settingsFile());
    EXPECT_EQ(run({"--cli", "--port=COM5", writeFile("pad.hex", HexText(UserImage(24)))}),
              kExitSucceeded)
        << out_.str();
    EXPECT_TRUE(received(UserImage(24)));
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

// A device path given to --port and the COM number that the run must show for it.
struct DevicePortCase {
    const char* name;
    std::string device;
    int comPort; // the number the device stands in for
};

class CliDevicePort : public CliRun, public ::testing::WithParamInterface<DevicePortCase> {};

TEST_P(CliDevicePort, OpensTheDeviceUnderTheComNumberItStandsFor) {
    const DevicePortCase& c = GetParam();
    writeSettings(2);
    // Two of the numbers have a device: COM1 is ttyS0 and COM3 is ttyACM0. The ttyACM0 of the
    // first case is found under 3. The ttyUSB7 of the second is found nowhere, and as 1 is taken
    // by another device it goes under 2.
    portLookup_ = [](int comPort, const std::string&) -> std::optional<std::string> {
        if (comPort == 1)
            return "/dev/ttyS0";
        if (comPort == 3)
            return "/dev/ttyACM0";
        return std::nullopt;
    };
    // The line knows the port by its device path alone, so opening it by the COM number would
    // fail.
    line_.SetPorts({c.device});
    EXPECT_EQ(run({"--cli", "--port", c.device}), kExitSucceeded) << out_.str();
    const std::string com = "COM" + std::to_string(c.comPort);
    EXPECT_NE(out_.str().find("Found port setting (" + com + ", Baud=9600)."), std::string::npos)
        << out_.str();
    // The identity shows number and path together, so the reader can see which device stood behind
    // the number.
    EXPECT_NE(out_.str().find("Port:        " + com + " = " + c.device + ", 9600 baud\n"),
              std::string::npos)
        << out_.str();
}

INSTANTIATE_TEST_SUITE_P(Devices, CliDevicePort,
                         ::testing::Values(DevicePortCase{"KnownDevice", "/dev/ttyACM0", 3},
                                           // The first number that names no other device.
                                           DevicePortCase{"OtherDevice", "/dev/ttyUSB7", 2}),
                         [](const auto& info) { return info.param.name; });

// The serial devices appear only once the virtual time has reached `fromMs`.
std::function<SerialDeviceFactory(SerialDeviceFactory)> DevicesFrom(VirtualClock& time,
                                                                    std::int64_t fromMs) {
    // Wraps one factory in another. The time is held by reference, so the clock must outlive the
    // run; the threshold and the inner factory are copied.
    return [&time, fromMs](SerialDeviceFactory devices) -> SerialDeviceFactory {
        return [&time, fromMs, devices]() -> std::unique_ptr<SerialDevice> {
            // Asked anew for each device, so an attempt before the time gets none and a later one
            // gets the real line. That is how a keypad plugged in late looks to the run.
            return time.now() < fromMs ? nullptr : devices();
        };
    };
}

// Counts the places where a text occurs, moving on one character after each match.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(CliRun, WaitFindsAKeypadPluggedInLater) {
    writeSettings(3);
    // Two seconds of virtual time without a device, well within the ten that --wait allows. At
    // least the first attempt must fail.
    wrapDevices_ = DevicesFrom(time_, 2000);
    const Bytes image = UserImage(24);
    EXPECT_EQ(run({"--cli", "--wait=10", writeFile("pad.hex", HexText(image))}), kExitSucceeded)
        << out_.str();
    EXPECT_TRUE(received(image));
    // Only the attempt that found the keypad is in the log.
    EXPECT_TRUE(out_.str().starts_with("Open data file (from command line):\n"
                                       "...File read successfully.\n"
                                       "Waiting for the keypad (at most 10 s)...\n"
                                       "Reading TarvoLoad.ini:\n"))
        << out_.str();
    // The failed attempts wrote the same heading into the held log. Finding it once, and no error
    // at all, shows that their text was dropped and not merely shown later.
    EXPECT_EQ(Count(out_.str(), "Reading TarvoLoad.ini:"), 1);
    EXPECT_EQ(out_.str().find("ERROR"), std::string::npos) << out_.str();
}

TEST_F(CliRun, WaitGivesUpAfterItsTimeWithTheLastAttemptsLog) {
    writeSettings(3);
    // Far beyond the three seconds of the wait, so no attempt can succeed.
    wrapDevices_ = DevicesFrom(time_, 1000000);
    EXPECT_EQ(run({"--cli", "--wait=3"}), kExitFailed);
    // Not before the time is up, and with less than two seconds more for the attempt that was
    // still running.
    EXPECT_GE(time_.now(), 3000);
    EXPECT_LT(time_.now(), 5000);
    EXPECT_TRUE(out_.str().starts_with("Waiting for the keypad (at most 3 s)...\n"
                                       "Reading TarvoLoad.ini:\n"))
        << out_.str();
    // One attempt's log is shown after all. Without it the user would see just that the wait is
    // over, not what was wrong.
    EXPECT_EQ(Count(out_.str(), "Reading TarvoLoad.ini:"), 1);
    EXPECT_TRUE(out_.str().ends_with(" RS232 : ERROR! Keypad not found.\n ===> Check your Keypad "
                                     "cable, or choose the port with --port or --search.\n"))
        << out_.str();
}

TEST_F(CliRun, WithoutWaitNoKeypadMeansNoSecondLook) {
    writeSettings(3);
    // The devices appear after a single millisecond, so a second look would very likely find the
    // keypad. The failure shows that without --wait there is just one.
    wrapDevices_ = DevicesFrom(time_, 1);
    EXPECT_EQ(run({"--cli"}), kExitFailed);
    EXPECT_EQ(out_.str().find("Waiting"), std::string::npos);
}

// A device that counts a stop signal once a write call makes `stopNow` true,
// given the bytes written and the count of write calls so far.
class InterruptWhen final : public SerialDevice {
  public:
    using Trigger = std::function<bool(const Bytes& written, int writes)>;
    // The counter of signals and that of writes are references into the fixture. They outlive the
    // device, so the count goes on if the run opens another one.
    InterruptWhen(std::unique_ptr<SerialDevice> inner, std::atomic<int>& interrupts, int& written,
                  Trigger stopNow)
        : inner_(std::move(inner)), interrupts_(interrupts), written_(written),
          stopNow_(std::move(stopNow)) {}
    Result open(const std::string& name, const LineSettings& line) override {
        return inner_->open(name, line);
    }
    int read(std::uint8_t* buffer, int n) override { return inner_->read(buffer, n); }
    void write(const std::uint8_t* bytes, int count) override {
        // The write goes out before the signal is raised, so the write that triggers the stop
        // still reaches the keypad and is part of the counts the tests expect.
        inner_->write(bytes, count);
        // Counts calls, not bytes, and does so whether or not the condition looks at the number.
        if (stopNow_(Bytes(bytes, bytes + count), ++written_))
            interrupts_ = 1;
    }
    void purge() override { inner_->purge(); }
    void flush() override { inner_->flush(); }
    void close() override { inner_->close(); }
    bool probe(const std::string& name) override { return inner_->probe(name); }

  private:
    std::unique_ptr<SerialDevice> inner_;
    std::atomic<int>& interrupts_;
    int& written_;
    Trigger stopNow_;
};

// A signal with the exit status and the closing log line it must lead to.
struct StopSignalCase {
    const char* name;
    int signal;
    int status;
    const char* line;
};

// SIGTERM and SIGHUP give 128 plus their number, the way a shell reports a program ended by a
// signal, while Ctrl+C has a named status. The comma stands inside the #ifdef so that the list
// stays valid where SIGHUP is missing.
const auto kStopSignals =
    ::testing::Values(StopSignalCase{"CtrlC", SIGINT, kExitInterrupted, "...Interrupted (Ctrl+C)."},
                      StopSignalCase{"Sigterm", SIGTERM, 128 + SIGTERM, "...Stopped by SIGTERM."}
#ifdef SIGHUP
                      ,
                      StopSignalCase{"Sighup", SIGHUP, 128 + SIGHUP, "...Stopped by SIGHUP."}
#endif
    );

class CliStop : public CliRun, public ::testing::WithParamInterface<StopSignalCase> {
  protected:
    // The run stops once a write makes `stopNow` true.
    void stopWhen(InterruptWhen::Trigger stopNow) {
        // The number is there from the start but means nothing while the counter is 0. The device
        // raises the counter later, and the run then finds the right signal.
        stopSignal_ = GetParam().signal;
        wrapDevices_ = [this, stopNow](SerialDeviceFactory devices) -> SerialDeviceFactory {
            // Each device the run asks for gets its own copy of the condition, and all share the
            // fixture's two counters.
            return [this, stopNow, devices]() -> std::unique_ptr<SerialDevice> {
                return std::make_unique<InterruptWhen>(devices(), interrupts_, written_, stopNow);
            };
        };
    }
    // Write calls over all devices of the test; it starts at 0 with each new fixture.
    int written_ = 0;
};

// A stop signal in the middle of a download: the port is closed, the keypad
// hears nothing more, and the end of the log says which signal it was, with
// no line that blames the keypad.
TEST_P(CliStop, DuringADownloadClosesThePortAndSendsNothingMore) {
    writeSettings(3);
    // The identification and the download's start take 22 writes: the 100th
    // is image byte 78.
    stopWhen([](const Bytes&, int writes) { return writes == 100; });
    EXPECT_EQ(run({"--cli", writeFile("pad.hex", HexText(UserImage(24)))}), GetParam().status);
    // Counted twice, in the wrapper and at the line itself. The stop came with write 100, so one
    // more byte of the image, or a goodbye to the keypad, would show in both.
    EXPECT_EQ(written_, 100) << "nothing written after the stop";
    EXPECT_EQ(line_.Writes().size(), 100u);
    EXPECT_FALSE(line_.IsOpen());
    // 100 writes less the 22 before the image leave 78, one for each byte. No reboot follows,
    // since the download did not reach its end.
    EXPECT_EQ(keypad_.image.size(), 78u);
    EXPECT_EQ(keypad_.reboots, 0);
    const std::string out = out_.str();
    // 78 of 220 is 35%, so the line for 30% was the last one due. The one for 40% needs byte 88
    // and must be missing.
    EXPECT_NE(out.find("]  30%  66/220 bytes"), std::string::npos) << out;
    EXPECT_EQ(out.find("]  40%"), std::string::npos) << out;
    // The last progress line, then the stop's.
    const std::string last = "\n" + std::string(GetParam().line) + "\n";
    // ASSERT, because the next check subtracts the length of this ending from that of the output.
    ASSERT_TRUE(out.ends_with(last)) << out;
    // The ending begins with the line end that closes the line above it. Searching backward from
    // one character before it finds where that line starts. This must also be the last place where
    // a line starts with "[", so nothing stands between the progress and the stop line.
    EXPECT_EQ(out.rfind("\n["), out.rfind('\n', out.size() - last.size() - 1)) << out;
    EXPECT_EQ(out.find("NV WRITE FAILURE"), std::string::npos) << out;
    EXPECT_EQ(out.find("FAIL"), std::string::npos) << out;
}

// A stop signal right after the erase command went out: the keypad's answer,
// when it came, still tells the outcome; without one the outcome is unknown.
TEST_P(CliStop, DuringAnEraseTheAnswerDecides) {
    // Both outcomes in one fixture, each with its settings written anew. The exit status is that
    // of the signal in both, so only the text tells them apart.
    for (const bool answered : {true, false}) {
        writeSettings(3);
        keypad_.eraseAnswer = answered ? std::optional<std::uint8_t>(0x16) : std::nullopt;
        // Recognised by its bytes and not by a count, so the stop falls right after the erase
        // command however many writes the identification took.
        stopWhen([](const Bytes& bytes, int) { return bytes == Bytes{0x40, 0x16, 0x01}; });
        // The first pass has left the counter at 1, and run() does not clear it. The second would
        // stop before it had sent the erase command.
        interrupts_ = 0;
        EXPECT_EQ(run({"--cli", "--erase", "--yes"}), GetParam().status);
        const std::string out = out_.str();
        const std::string outcome =
            answered ? "\n...ERASE COMPLETE.\n"
                     : "\n...Erase stopped: the keypad's memory may or may not be erased.\n";
        // The outcome comes first and the stop line last. With an answer it is the usual success;
        // without one it may claim neither success nor failure.
        EXPECT_TRUE(out.ends_with(outcome + GetParam().line + "\n")) << out;
        EXPECT_EQ(out.find("ERASE FAILED"), std::string::npos) << out;
        // A finished erase reboots the keypad in the test above. After a stop even that is left
        // out, also when the answer was good.
        EXPECT_EQ(keypad_.reboots, 0) << "nothing sent after the stop";
        EXPECT_FALSE(line_.IsOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, CliStop, kStopSignals,
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliRun, CtrlCWhileWaitingEndsTheWait) {
    writeSettings(3);
    wrapDevices_ = DevicesFrom(time_, 1000000);
    int sleeps = 0;
    // A clock that lets the real test clock do the work and raises the stop signal at the 25th
    // sleep. It reaches the run at a time no write could mark, since no device exists to write to.
    struct CountingClock final : Clock {
        CountingClock(Clock& inner, std::atomic<int>& interrupts, int& sleeps)
            : inner(inner), interrupts(interrupts), sleeps(sleeps) {}
        std::int64_t now() const override { return inner.now(); }
        void sleep(std::int64_t ms) override {
            // Sleeps first, so the time has already passed when the signal appears, as if it had
            // come during the wait.
            inner.sleep(ms);
            if (++sleeps == 25)
                interrupts = 1;
        }
        Clock& inner;
        std::atomic<int>& interrupts;
        int& sleeps;
    } clock(clock_, interrupts_, sleeps);
    // Points to a local object; the only run that uses it ends within this test.
    runClock_ = &clock;
    EXPECT_EQ(run({"--cli", "--erase", "--yes", "--wait"}), kExitInterrupted);
    // The bare --wait would go on for 60 seconds. Ending below 5 shows that the signal broke it
    // off.
    EXPECT_LT(time_.now(), 5000);
    EXPECT_TRUE(out_.str().ends_with("\n...Interrupted (Ctrl+C).\n")) << out_.str();
    // --yes was given, so nothing but the stop keeps the erase from starting.
    EXPECT_EQ(out_.str().find("Erasing"), std::string::npos) << "no erase after Ctrl+C";
}

TEST_F(CliRun, ListsThePortsWithTheirDevices) {
    // An empty file stands in for a device that is there, and a path without a file for one that
    // is gone. The listing has to tell them apart by looking, since the lookup returns a path for
    // both.
    const std::string present = writeFile("ttyFAKE0", "");
    const std::string missing = files_.path() + "/ttyGONE";
    portLookup_ = [&](int comPort, const std::string& folder) -> std::optional<std::string> {
        // Checked at each call, so the listing must use the same settings folder as a normal run.
        EXPECT_EQ(folder, documents_.path() + "/Halvern/KeywrightTarvo");
        if (comPort == 2)
            return present;
        if (comPort == 16)
            return missing;
        return std::nullopt;
    };
    EXPECT_EQ(run({"--list-ports"}), kExitSucceeded);
    // The column of devices is as wide as the longest path plus two blanks, so it depends on the
    // temporary folder of the test and must be worked out here.
    const std::size_t width = std::max(present.size(), missing.size()) + 2;
    // Builds a row as the listing prints it. The port is filled up to 7 characters, so "COM2" gets
    // three blanks and "COM16" two, and the device is filled up to the common width.
    const auto row = [width](int n, std::string device, const char* state) {
        std::string port = "COM" + std::to_string(n);
        port.resize(7, ' ');
        device.resize(width, ' ');
        return port + device + state + "\n";
    };
    std::string expected;
    // All sixteen numbers are listed, also those without a device, which show "-" and count as
    // absent.
    for (int n = 1; n <= 16; ++n)
        expected += n == 2    ? row(n, present, "present")
                    : n == 16 ? row(n, missing, "absent")
                              : row(n, "-", "absent");
    EXPECT_EQ(out_.str(), expected);
    // Listing must not open a conversation with whatever is attached.
    EXPECT_TRUE(line_.Writes().empty());
}

TEST_F(CliRun, QuietShowsTheResultOnly) {
    writeSettings(3);
    EXPECT_EQ(run({"--cli", "-q", writeFile("pad.hex", HexText(UserImage(24)))}), kExitSucceeded);
    EXPECT_EQ(out_.str(), "...USER Download SUCCESS!\n");
    EXPECT_EQ(err_.str(), "");

    // The keypad now returns a wrong echo at one place, which breaks off the second download. The
    // file and the settings are the same as in the run that succeeded.
    keypad_.echoFaults[4] = 0x00;
    EXPECT_EQ(run({"--cli", "--quiet", writeFile("pad.hex", HexText(UserImage(24)))}), kExitFailed);
    // Standard output stays empty on failure, so a script that reads it cannot take the error for
    // a result. The one error line is on the other stream.
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "...USER Download FAIL! Error # : 20\n");
}

} // namespace
} // namespace tarvo::test
