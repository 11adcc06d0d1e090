// What the command line shows besides the log: the progress line on a terminal
// and in a pipe, the waiting status, the notes on Ctrl+C, the window's hints
// said the command line's way, and quiet runs.

#include "common/Clock.h"
#include "loader/cli/CliView.h"
#include "loader/cli/ProgressLine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

// One row of the table for the pure text function. The state's values are steps done, steps in
// all, the unit and the milliseconds left, the last of them empty when no estimate exists. The
// name becomes part of the test's name, so googletest wants it unique and made of letters, digits
// and underscores.
struct LineCase {
    const char* name;
    ProgressState state;
    std::string line;
};

class ProgressLineCase : public ::testing::TestWithParam<LineCase> {};

// Compares the whole string, so the padding of the percentage to three places and the two blanks
// before the count are part of what is fixed here.
TEST_P(ProgressLineCase, ShowsBarPercentCountAndTimeLeft) {
    EXPECT_EQ(ProgressLineText(GetParam().state), GetParam().line);
}

// The bar has 30 cells, and cells and percentage are both rounded down: 66 of 220 is 30% and 9
// cells, 108 of 109 is 99% and 29 cells, so a full bar means the work is done. The time is rounded
// up to whole seconds, so 1 ms shows as 0:01, and 125000 ms is 2:05. A count of 230 is cut to the
// 220 there are, and 0 of 0 must give an empty bar, not a division by zero.
INSTANTIATE_TEST_SUITE_P(
    States, ProgressLineCase,
    ::testing::Values(LineCase{"Start",
                               {0, 220, "bytes", std::nullopt},
                               "[------------------------------]   0%  0/220 bytes"},
                      LineCase{"ThirtyPercent",
                               {66, 220, "bytes", 7000},
                               "[#########---------------------]  30%  66/220 bytes, 0:07 left"},
                      LineCase{"PartOfASecondLeftShowsOne",
                               {108, 109, "blocks", 1},
                               "[#############################-]  99%  108/109 blocks, 0:01 left"},
                      LineCase{"MinutesLeft",
                               {1, 109, "blocks", 125000},
                               "[------------------------------]   0%  1/109 blocks, 2:05 left"},
                      LineCase{"DoneShowsNoTimeLeft",
                               {220, 220, "bytes", 0},
                               "[##############################] 100%  220/220 bytes"},
                      LineCase{"PastTheEndIsFull",
                               {230, 220, "bytes", std::nullopt},
                               "[##############################] 100%  220/220 bytes"},
                      LineCase{"NothingToDo",
                               {0, 0, "bytes", std::nullopt},
                               "[------------------------------]   0%  0/0 bytes"}),
    [](const auto& info) { return info.param.name; });

// The arguments are steps done, steps in all and the time those steps took. Ten steps in 1000 ms
// are 100 ms a step, so the 90 left need 9000 ms. No value means that there is no rate yet, which
// differs from 0, nothing left to do.
TEST(EstimatedMsLeft, FollowsTheRateSoFar) {
    EXPECT_EQ(EstimatedMsLeft(0, 100, 500), std::nullopt) << "no step yet";
    EXPECT_EQ(EstimatedMsLeft(10, 100, 0), std::nullopt) << "no time yet";
    EXPECT_EQ(EstimatedMsLeft(10, 100, 1000), 9000);
    EXPECT_EQ(EstimatedMsLeft(100, 100, 1000), 0);
}

// The three streams a view works on. Each test declares them before its view, so they outlive it,
// and reads the strings afterwards. The input is empty unless a test fills it.
struct Streams {
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
};

// A download of `bytes` bytes as the session reports it, one step each
// `msPerByte`, between the log lines around it.
void Download(CliView& view, VirtualClock& clock, int bytes, std::int64_t msPerByte) {
    // The log text carries its line end in front, as a text window needs it. The view is expected
    // to drop it at the very start of the output and to end the last line itself.
    view.appendLog("\r\nDownloading USER HEX file:");
    view.setProgressPosition(0);
    view.setProgressMaximum(bytes);
    // The unit comes after position and maximum, and the terminal tests expect a single 0% line
    // that already names it. The two calls before must therefore draw nothing of their own.
    view.setProgressUnit("bytes");
    view.setWaitCursor(true);
    for (int i = 0; i < bytes; ++i) {
        // The time passes before the step, so step n falls n * msPerByte after the start. With
        // 1000 ms a byte the first step comes at 1000 and the second at 2000.
        clock.sleep(msPerByte);
        view.stepProgress();
    }
    view.setWaitCursor(false);
    // With the wait cursor off the work is over, and this filling of the bar to 10 of 10 must
    // leave no trace. If it were drawn, a line with a wrong count would follow the real 100% line.
    view.setProgressMaximum(10);
    view.setProgressPosition(10);
    view.appendLog("\r\n...USER Download SUCCESS!");
    // The last log text has no line end after it; finish() supplies the one that the expected
    // outputs close with.
    view.finish();
}

TEST(CliProgress, InAPipeAPlainLineAtEveryTenthAndNoControlCharacters) {
    Streams s;
    VirtualClock clock;
    // The flag after the answers says whether the input is a terminal, which matters for
    // questions. The braces describe the output: terminal or not, quiet or not, the clock for the
    // time left, and the counter of stop signals, here none.
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, false, {false, false, &clock, nullptr});
    // The first byte takes longer (the write mode starts); the rate is
    // measured from it on.
    clock.sleep(5000);
    // 20 bytes make 5% a step, so a tenth is passed at each second byte. At 2 of 20 one step has
    // been timed since the first, 500 ms, and the 18 left need 9000 ms, shown as 0:09. At 4 of 20
    // it is 1500 ms for three steps, and 16 left give 0:08.
    Download(view, clock, 20, 500);
    // There is no line for 0% and none for the odd steps such as 5%. The 100% line has no time,
    // and the bar's reset to 10 after the download adds nothing below it.
    EXPECT_EQ(s.out.str(), "Downloading USER HEX file:\n"
                           "[###---------------------------]  10%  2/20 bytes, 0:09 left\n"
                           "[######------------------------]  20%  4/20 bytes, 0:08 left\n"
                           "[#########---------------------]  30%  6/20 bytes, 0:07 left\n"
                           "[############------------------]  40%  8/20 bytes, 0:06 left\n"
                           "[###############---------------]  50%  10/20 bytes, 0:05 left\n"
                           "[##################------------]  60%  12/20 bytes, 0:04 left\n"
                           "[#####################---------]  70%  14/20 bytes, 0:03 left\n"
                           "[########################------]  80%  16/20 bytes, 0:02 left\n"
                           "[###########################---]  90%  18/20 bytes, 0:01 left\n"
                           "[##############################] 100%  20/20 bytes\n"
                           "...USER Download SUCCESS!\n");
    // Looks at each character by itself, so a carriage return or an escape is named by its code
    // when it slips in. A byte above 0x7F fails too: as a signed char it is negative and below the
    // blank, as an unsigned one it is too large.
    for (char c : s.out.str())
        EXPECT_TRUE(c == '\n' || (c >= ' ' && c < 0x7F)) << "control character " << int(c);
    EXPECT_EQ(s.err.str(), "");
}

TEST(CliProgress, OnATerminalOneLineRedrawnInPlaceThatStaysWhenDone) {
    Streams s;
    VirtualClock clock;
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, false, {true, false, &clock, nullptr});
    Download(view, clock, 3, 1000);
    // "\r\x1B[K" goes back to the first column and clears the line, so each drawing replaces the
    // one before, and a line end follows just the full bar. After the first of three steps there
    // is no time left to show, because the rate counts from that step on; the second gives 1000 ms
    // for one step, hence 0:01.
    EXPECT_EQ(s.out.str(), "Downloading USER HEX file:\n"
                           "\r\x1B[K[------------------------------]   0%  0/3 bytes"
                           "\r\x1B[K[##########--------------------]  33%  1/3 bytes"
                           "\r\x1B[K[####################----------]  66%  2/3 bytes, 0:01 left"
                           "\r\x1B[K[##############################] 100%  3/3 bytes\n"
                           "...USER Download SUCCESS!\n");
}

// A long download redraws the line only when its percentage changes: a write
// to the terminal per byte would slow the download itself.
TEST(CliProgress, OnATerminalTheLineIsRedrawnAtEachNewPercentageOnly) {
    Streams s;
    VirtualClock clock;
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, false, {true, false, &clock, nullptr});
    // 1000 bytes make ten steps to a percent, so nine of ten steps must write nothing to the
    // terminal.
    Download(view, clock, 1000, 10);
    const std::string out = s.out.str();
    std::size_t redraws = 0;
    // Counts the drawings by the sequence each one begins with. The search goes on one character
    // after the last match, otherwise it would find the same place for ever.
    for (std::size_t at = out.find("\r\x1B[K"); at != std::string::npos;
         at = out.find("\r\x1B[K", at + 1))
        ++redraws;
    // One drawing for the opening 0% and one for each percent from 1 to 100.
    EXPECT_EQ(redraws, 101u) << "0% to 100%";
    // At 10 of 1000, nine steps have been timed at 10 ms each. The 990 left need 9900 ms, rounded
    // up to 0:10. One percent of 30 cells is less than a cell, so the bar is still empty.
    EXPECT_NE(out.find("\r\x1B[K[------------------------------]   1%  10/1000 bytes, 0:10 left"),
              std::string::npos)
        << out;
    EXPECT_TRUE(out.ends_with("\r\x1B[K[##############################] 100%  1000/1000 bytes\n"
                              "...USER Download SUCCESS!\n"))
        << out;
}

// A log line takes the progress line's place; the next step draws it again
// below, even at the same percentage.
TEST(CliProgress, AfterALogLineTheSamePercentageIsDrawnAgain) {
    Streams s;
    VirtualClock clock;
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, false, {true, false, &clock, nullptr});
    // 200 blocks make half a percent a step, so the first step stays at 0% and would normally not
    // be drawn. The log line in between is what makes its drawing necessary.
    view.setProgressMaximum(200);
    view.setProgressPosition(0);
    view.setProgressUnit("blocks");
    view.appendLog("\r\n...Flash data, block 1 of 200");
    view.stepProgress();
    view.stepProgress();
    // The log line clears the 0% line and takes its row, then 1/200 appears below it at the same
    // 0%, and 2/200 replaces that at 1%. No time is shown because the clock never moves here.
    // Without finish() the text ends with the progress line still open.
    EXPECT_EQ(s.out.str(), "\r\x1B[K[------------------------------]   0%  0/200 blocks"
                           "\r\x1B[K...Flash data, block 1 of 200\n"
                           "\r\x1B[K[------------------------------]   0%  1/200 blocks"
                           "\r\x1B[K[------------------------------]   1%  2/200 blocks");
}

// An upgrade of `blocks` blocks as the session and the bootloader report it,
// one block each second after an erase of a second.
void Upgrade(CliView& view, VirtualClock& clock, int blocks) {
    view.appendLog("\r\nUpgrading Flash Firmware:");
    view.setProgressMaximum(blocks);
    view.setProgressPosition(0);
    view.setProgressUnit("blocks");
    view.setWaitCursor(true);
    view.appendLog("\r\n...Upgrade start");
    view.appendLog("\r\n...Erasing old firmware");
    // The erase takes time but makes no step. The rate starts at the first step, so this second
    // must not make the blocks look slower than they are.
    clock.sleep(1000);
    view.appendLog("\r\n...Programming");
    for (int k = 1; k <= blocks; ++k) {
        // The block is announced before its step is counted. In the outputs that keep block lines,
        // "block 1 of 3" therefore stands above the 1/3 progress line. The kind Step, not the
        // wording, is what lets the view fold the line away.
        view.appendLogAs(LogKind::Step, "\r\n...Flash data, block " + std::to_string(k) + " of " +
                                            std::to_string(blocks));
        view.stepProgress();
        // An ordinary line in the middle of the blocks, after the step of block 2. It has to break
        // into the progress line even where the block lines are folded, and the next step has to
        // draw the progress again.
        if (k == 2)
            view.appendLog("\r\n... Retry block");
        // Each step is a second after the one before. At the second step that gives 1000 ms a
        // block with one block left, so the line ends in 0:01 left.
        clock.sleep(1000);
    }
    // The steps have already reached this count. Setting it again, here and once more after the
    // wait cursor is off, must not print a second 100% line.
    view.setProgressPosition(blocks);
    view.setWaitCursor(false);
    view.appendLog("\r\n...FLASH UPGRADE SUCCESS!");
    view.setProgressPosition(blocks);
    view.finish();
}

// One kind of output and the exact text that the three-block upgrade must leave on it.
struct UpgradeCase {
    const char* name;
    bool terminal;
    bool verbose;
    std::string out;
};

class CliUpgrade : public ::testing::TestWithParam<UpgradeCase> {};

// On a terminal the block lines are folded into the progress line, which ends
// full above the result; --verbose shows them above it, and a pipe keeps them.
// Other lines of the upgrade (a retry) show everywhere.
TEST_P(CliUpgrade, TheBlockLinesAreFoldedIntoTheProgressLineOnATerminal) {
    Streams s;
    VirtualClock clock;
    CliOutput output{GetParam().terminal, false, &clock, nullptr};
    // Set by name, since the braces above fill just the first four fields.
    output.verbose = GetParam().verbose;
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, false, output);
    Upgrade(view, clock, 3);
    EXPECT_EQ(s.out.str(), GetParam().out);
    EXPECT_EQ(s.err.str(), "");
}

// On a terminal the opening 0% line gives way to the log, and the retry line takes the place of
// the 2/3 line before 3/3 is drawn below. A pipe gets no 0% line, but one at each step, as 33%,
// 66% and 100% each pass a new tenth. The two pipe outputs are equal: verbose has nothing to add
// where the block lines are kept anyway.
INSTANTIATE_TEST_SUITE_P(
    Outputs, CliUpgrade,
    ::testing::Values(
        UpgradeCase{"Terminal", true, false,
                    "Upgrading Flash Firmware:\n"
                    "\r\x1B[K[------------------------------]   0%  0/3 blocks"
                    "\r\x1B[K...Upgrade start\n...Erasing old firmware\n...Programming\n"
                    "\r\x1B[K[##########--------------------]  33%  1/3 blocks"
                    "\r\x1B[K[####################----------]  66%  2/3 blocks, 0:01 left"
                    "\r\x1B[K... Retry block\n"
                    "\r\x1B[K[##############################] 100%  3/3 blocks\n"
                    "...FLASH UPGRADE SUCCESS!\n"},
        UpgradeCase{"TerminalVerbose", true, true,
                    "Upgrading Flash Firmware:\n"
                    "\r\x1B[K[------------------------------]   0%  0/3 blocks"
                    "\r\x1B[K...Upgrade start\n...Erasing old firmware\n...Programming"
                    "\n...Flash data, block 1 of 3\n"
                    "\r\x1B[K[##########--------------------]  33%  1/3 blocks"
                    "\r\x1B[K...Flash data, block 2 of 3\n"
                    "\r\x1B[K[####################----------]  66%  2/3 blocks, 0:01 left"
                    "\r\x1B[K... Retry block"
                    "\n...Flash data, block 3 of 3\n"
                    "\r\x1B[K[##############################] 100%  3/3 blocks\n"
                    "...FLASH UPGRADE SUCCESS!\n"},
        UpgradeCase{"Pipe", false, false,
                    "Upgrading Flash Firmware:\n...Upgrade start\n...Erasing old firmware"
                    "\n...Programming\n...Flash data, block 1 of 3\n"
                    "[##########--------------------]  33%  1/3 blocks\n"
                    "...Flash data, block 2 of 3\n"
                    "[####################----------]  66%  2/3 blocks, 0:01 left\n"
                    "... Retry block\n...Flash data, block 3 of 3\n"
                    "[##############################] 100%  3/3 blocks\n"
                    "...FLASH UPGRADE SUCCESS!\n"},
        UpgradeCase{"PipeVerbose", false, true,
                    "Upgrading Flash Firmware:\n...Upgrade start\n...Erasing old firmware"
                    "\n...Programming\n...Flash data, block 1 of 3\n"
                    "[##########--------------------]  33%  1/3 blocks\n"
                    "...Flash data, block 2 of 3\n"
                    "[####################----------]  66%  2/3 blocks, 0:01 left\n"
                    "... Retry block\n...Flash data, block 3 of 3\n"
                    "[##############################] 100%  3/3 blocks\n"
                    "...FLASH UPGRADE SUCCESS!\n"}),
    [](const auto& info) { return info.param.name; });

// A quiet run folds nothing away: its failure still shows the block reached.
TEST(CliUpgrade, AQuietRunKeepsTheBlockLines) {
    Streams s;
    // Terminal and quiet at once, so that quiet is what decides here, not the kind of output.
    // There is no clock, as no progress is shown.
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, false, {true, true, nullptr, nullptr});
    view.appendLogAs(LogKind::Step, "\r\n...Flash data, block 7 of 109");
    view.finish();
    // finish() ends the open line first, then finishQuiet(false) reports the failure. No error
    // line came, so the last line of the log stands for the result, and it goes to standard error.
    view.finishQuiet(false);
    EXPECT_EQ(s.out.str(), "");
    EXPECT_EQ(s.err.str(), "...Flash data, block 7 of 109\n");
}

// The erase has no progress bar in the window; its steps show on the command
// line.
TEST(CliProgress, TheStepsOfAnEraseOnATerminal) {
    Streams s;
    VirtualClock clock;
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, false, {true, false, &clock, nullptr});
    view.appendLog("Erasing Keypad User Settings:");
    view.setWaitCursor(true);
    // showSteps() gives done, total and unit in one call, so the sequence of position, maximum and
    // unit used by the other bars is not needed.
    view.showSteps(0, 2, "steps");
    view.showSteps(1, 2, "steps");
    view.appendLog("\r\n...ERASE COMPLETE.");
    // The last step comes after the result line, which has cleared the 50% line. The full bar
    // therefore stands below the result, and it brings its own line end, so finish() adds none.
    view.showSteps(2, 2, "steps");
    view.setWaitCursor(false);
    view.finish();
    EXPECT_EQ(s.out.str(), "Erasing Keypad User Settings:\n"
                           "\r\x1B[K[------------------------------]   0%  0/2 steps"
                           "\r\x1B[K[###############---------------]  50%  1/2 steps"
                           "\r\x1B[K...ERASE COMPLETE.\n"
                           "\r\x1B[K[##############################] 100%  2/2 steps\n");
}

TEST(CliProgress, QuietShowsNone) {
    Streams s;
    VirtualClock clock;
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, false, {true, true, &clock, nullptr});
    Download(view, clock, 3, 1000);
    // A successful quiet run prints the last log line on standard output. The heading of the
    // download and the three steps leave nothing, although the output is a terminal.
    view.finishQuiet(true);
    EXPECT_EQ(s.out.str(), "...USER Download SUCCESS!\n");
}

// One log piece with its kind, and what it must add after the line already there. An added line
// brings its own "\n" in front; an empty text means that the piece leaves nothing, not even its
// line ends.
struct HintCase {
    const char* name;
    LogKind kind;
    std::string log;
    std::string shown;
};

class WindowHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(WindowHint, IsLeftOutOrSaidTheCommandLineWay) {
    Streams s;
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, false);
    // A line goes first because the view drops line ends at the start of the output. After it, a
    // hint that is left out but keeps its blank lines would be noticed.
    view.appendLog("Rebooting keypad.");
    view.appendLogAs(GetParam().kind, GetParam().log);
    view.finish();
    EXPECT_EQ(s.out.str(), "Rebooting keypad." + GetParam().shown + "\n");
}

// The first three hints name window menus, so they are dropped or reworded. The ping reminder
// starts with two line ends, and both must go with it.
INSTANTIATE_TEST_SUITE_P(
    Hints, WindowHint,
    ::testing::Values(
        HintCase{"PingReminder", LogKind::RefreshHint,
                 "\r\n\r\nClick \"Port Setup->Ping Keypad\" to refresh data fields.", ""},
        HintCase{"PortSetup", LogKind::PortHint,
                 "\r\n        Click on \"Port Setup\" to change port settings.",
                 "\n        Choose the port with --port or --search."},
        HintCase{"CheckCable", LogKind::CableHint,
                 "\r\n ===> Check your Keypad cable or adjust Port Setup.",
                 "\n ===> Check your Keypad cable, or choose the port with --port or --search."},
        // The kind tells a hint, not the text: the same words as plain text, or
        // as a detail, stay as they are.
        HintCase{"HintTextAsPlainText", LogKind::Plain,
                 "\r\n ===> Check your Keypad cable or adjust Port Setup.",
                 "\n ===> Check your Keypad cable or adjust Port Setup."},
        HintCase{"HintTextAsADetail", LogKind::Detail,
                 "\r\n        Click on \"Port Setup\" to change port settings.",
                 "\n        Click on \"Port Setup\" to change port settings."},
        HintCase{"OtherText", LogKind::Plain, "\r\nClick here", "\nClick here"}),
    [](const auto& info) { return info.param.name; });

TEST(CliLog, StartsWithoutABlankLineAndKeepsTheOthers) {
    Streams s;
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, false);
    view.appendLog("\r\nReading TarvoLoad.ini:");
    view.appendLog("\r\n INI   : Found port setting (COM3, Baud=9600).");
    // Nothing is erased on a stream. Clearing ends the open line, and the "\r\n" in front of the
    // next text then makes the blank line between the two parts.
    view.clearLog();
    view.appendLog("\r\nDownloading USER HEX file:");
    view.finish();
    EXPECT_EQ(s.out.str(), "Reading TarvoLoad.ini:\n"
                           " INI   : Found port setting (COM3, Baud=9600).\n"
                           "\nDownloading USER HEX file:\n");
}

// The log is cut into pieces rather than lines: a piece continues the open line unless it begins
// with a line end, and each piece has a kind of its own.
struct LogPiece {
    LogKind kind;
    std::string text;
};

// A whole session log with its outcome, and what a quiet run must leave on each stream. In each
// row at least one of the two streams stays empty.
struct QuietCase {
    const char* name;
    std::vector<LogPiece> log; // as the session appends it
    bool succeeded;
    std::string out;
    std::string err;
};

class QuietRun : public ::testing::TestWithParam<QuietCase> {};

TEST_P(QuietRun, ShowsOnlyErrorsAndTheFinalResult) {
    const QuietCase& c = GetParam();
    Streams s;
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, false, {true, true, nullptr, nullptr});
    for (const LogPiece& piece : c.log)
        view.appendLogAs(piece.kind, piece.text);
    // The last line has no line end yet, so finish() comes first and closes it. Only then can
    // finishQuiet() pick what to show by the outcome.
    view.finish();
    view.finishQuiet(c.succeeded);
    EXPECT_EQ(s.out.str(), c.out);
    EXPECT_EQ(s.err.str(), c.err);
}

// A success prints its last line, and the reminder after it does not count as one. A failure
// prints the lines with an error in them and the details and cable hint under them. In PortFailure
// the plain start " Serial: Contacting device. " comes along, because the error piece ends that
// same line. If no line is an error, the last one is printed instead, which is why "the last line"
// is missing where a real error was found.
INSTANTIATE_TEST_SUITE_P(
    Runs, QuietRun,
    ::testing::Values(
        QuietCase{
            "Success",
            {{LogKind::Plain, "\r\nReading TarvoLoad.ini:\r\n Serial: Contacting device. SUCCESS."},
             {LogKind::Plain, "\r\nDownloading USER HEX file:"},
             {LogKind::Plain, "\r\n...USER Download SUCCESS!"},
             {LogKind::RefreshHint,
              "\r\n\r\nClick \"Port Setup->Ping Keypad\" to refresh data fields."}},
            true,
            "...USER Download SUCCESS!\n",
            ""},
        QuietCase{"PortFailure",
                  {{LogKind::Plain, "\r\nReading TarvoLoad.ini:"},
                   {LogKind::Plain, "\r\n Serial: Contacting device. "},
                   {LogKind::Error, "Can't open COM. "},
                   {LogKind::Detail, "\r\n        /dev/ttyUSB0: Permission denied."},
                   {LogKind::Error, "\r\n RS232 : ERROR! Keypad not found."},
                   {LogKind::CableHint, "\r\n ===> Check your Keypad cable or adjust Port Setup."}},
                  false,
                  "",
                  " Serial: Contacting device. Can't open COM. \n"
                  "        /dev/ttyUSB0: Permission denied.\n"
                  " RS232 : ERROR! Keypad not found.\n"
                  " ===> Check your Keypad cable, or choose the port with --port or --search.\n"},
        QuietCase{
            "FailureWithoutAnErrorLine",
            {{LogKind::Plain, "\r\nRebooting keypad."}, {LogKind::Plain, "\r\nsomething else"}},
            false,
            "",
            "something else\n"},
        // What a file or a keypad says is plain text, whatever its words; a
        // detail shows only under a line that is shown.
        QuietCase{"ErrorWordsInPlainTextAreNoError",
                  {{LogKind::Plain, "Open data file (from command line):"},
                   {LogKind::Plain, "\r\n...FAILED firmware, Cancelled"},
                   {LogKind::Detail, "\r\n        a detail under a plain line"},
                   {LogKind::Error, "\r\n...File read FAILED!"},
                   {LogKind::Detail, "\r\n        pad.upg: bad checksum in line 4."},
                   {LogKind::Plain, "\r\nthe last line"}},
                  false,
                  "",
                  "...File read FAILED!\n"
                  "        pad.upg: bad checksum in line 4.\n"},
        // An error piece marks the whole line it ends.
        QuietCase{"AnErrorPieceMarksItsLine",
                  {{LogKind::Plain, "\r\n Serial: Getting version information. "},
                   {LogKind::Error, "Failed."},
                   {LogKind::Plain, "\r\nnext"}},
                  false,
                  "",
                  " Serial: Getting version information. Failed.\n"}),
    [](const auto& info) { return info.param.name; });

TEST(CliWait, TheStatusIsRedrawnOnATerminalAndSaidOnceInAPipe) {
    Streams terminal;
    CliView onTerminal(terminal.out, terminal.err, terminal.in, CliAnswers::Ask, false,
                       {true, false, nullptr, nullptr});
    Streams pipe;
    CliView inPipe(pipe.out, pipe.err, pipe.in, CliAnswers::Ask, false,
                   {false, false, nullptr, nullptr});
    for (CliView* view : {&onTerminal, &inPipe}) {
        // Called once for the whole wait. The second failed attempt is held back as well, though
        // only dropHeldLog() was called in between, so dropping the text does not end the holding.
        view->holdLog();
        view->appendLog("\r\nReading TarvoLoad.ini:\r\n RS232 : ERROR! Keypad not found.");
        view->dropHeldLog();
        // The status comes after the failed attempt's text is dropped. On a terminal the number
        // counts down in place; in a pipe the first value is printed as the limit, and the call
        // with 59 must write nothing.
        view->showWaiting(60);
        view->appendLog("\r\nReading TarvoLoad.ini:\r\n Serial: Contacting device. FAILED.");
        view->dropHeldLog();
        view->showWaiting(59);
        view->appendLog("\r\nReading TarvoLoad.ini:\r\n Serial: Contacting device. SUCCESS.");
        // Releases the text held since the last drop, so the log shows the attempt that succeeded
        // and none before it.
        view->keypadIdentified();
        view->finish();
    }
    // The log clears the status line before its first line, so no "59 s left" remains on the
    // screen. In the pipe the one status line stays above the log.
    EXPECT_EQ(terminal.out.str(),
              "\r\x1B[KWaiting for the keypad... 60 s left (Ctrl+C to stop)"
              "\r\x1B[KWaiting for the keypad... 59 s left (Ctrl+C to stop)"
              "\r\x1B[KReading TarvoLoad.ini:\n Serial: Contacting device. SUCCESS.\n");
    EXPECT_EQ(pipe.out.str(), "Waiting for the keypad (at most 60 s)...\n"
                              "Reading TarvoLoad.ini:\n Serial: Contacting device. SUCCESS.\n");
}

TEST(CliInterrupt, AnUpgradeSaysItFinishesTheBlockBeingWritten) {
    Streams s;
    std::atomic<int> interrupts{0};
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, false, {false, false, nullptr, &interrupts});
    // Two looks with the counter at 0, before and after the upgrade's bar is set up. Neither may
    // write a note.
    view.processMessages();
    view.setProgressMaximum(109);
    view.setProgressPosition(0);
    view.setProgressUnit("blocks");
    view.processMessages();
    interrupts = 1;
    view.processMessages();
    // A second look at the same count. A note belongs to a new signal, not to a look, so nothing
    // is repeated however often the view is asked.
    view.processMessages();
    interrupts = 2;
    view.processMessages();
    view.setWaitCursor(false);
    // By now the wait cursor is off, and a third signal must add no note about a block being
    // written.
    interrupts = 3;
    view.processMessages();
    EXPECT_EQ(s.err.str(), "Ctrl+C: the upgrade stops after the block being written.\n"
                           "Ctrl+C again: still finishing the block being written (a "
                           "half-written block is worse than a slower stop).\n");
}

// Two signals before the view looks (a busy machine): both are answered, in
// order, once.
TEST(CliInterrupt, TwoSignalsAtOnceGetBothNotes) {
    Streams s;
    std::atomic<int> interrupts{0};
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, false, {false, false, nullptr, &interrupts});
    view.setProgressMaximum(109);
    view.setProgressPosition(0);
    view.setProgressUnit("blocks");
    // The counter goes from 0 to 2 between two looks. A view that just compared it with its last
    // value and wrote one note would skip the first one.
    interrupts = 2;
    view.processMessages();
    view.processMessages();
    EXPECT_EQ(s.err.str(), "Ctrl+C: the upgrade stops after the block being written.\n"
                           "Ctrl+C again: still finishing the block being written (a "
                           "half-written block is worse than a slower stop).\n");
}

// The note names the signal that came, the second one too.
TEST(CliInterrupt, AnUpgradeNamesTheStopSignal) {
    Streams s;
    std::atomic<int> interrupts{0};
    std::atomic<int> latest{0};
    // The fifth value points to the number of the last signal. The counter tells that one came,
    // this one tells which, and it replaces the "Ctrl+C" that the tests without it expect.
    CliView view(s.out, s.err, s.in, CliAnswers::Ask, false,
                 {false, false, nullptr, &interrupts, &latest});
    view.setProgressMaximum(109);
    view.setProgressPosition(0);
    view.setProgressUnit("blocks");
    // The signal's number is stored before the counter goes up, so whoever sees the new count
    // finds the matching name.
    latest = SIGTERM;
    interrupts = 1;
    view.processMessages();
#ifdef SIGHUP
    // SIGHUP does not exist on Windows, so the second note is tested where the platform defines
    // it. The note must name the new signal, not repeat the SIGTERM of the first.
    latest = SIGHUP;
    interrupts = 2;
    view.processMessages();
    EXPECT_EQ(s.err.str(), "SIGTERM: the upgrade stops after the block being written.\n"
                           "SIGHUP again: still finishing the block being written (a "
                           "half-written block is worse than a slower stop).\n");
#else
    EXPECT_EQ(s.err.str(), "SIGTERM: the upgrade stops after the block being written.\n");
#endif
}

} // namespace
} // namespace tarvo::test
