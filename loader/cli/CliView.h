#pragma once

#include "common/Clock.h"
#include "loader/app/LoaderView.h"
#include "loader/cli/CliOptions.h"
#include "loader/cli/IdentityLines.h"
#include "loader/cli/TimeLeft.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tarvo {

// How the command line shows what goes on.
struct CliOutput {
    // Standard output is a terminal: progress and waiting are one line redrawn
    // in place. Otherwise a plain line at every tenth of a download, and no
    // control characters at all.
    bool terminal = false;
    // Only errors and the final result (see CliView::finishQuiet).
    bool quiet = false;
    // The time for the time left of a download; none: no estimate.
    Clock* clock = nullptr;
    // Stop signals (Ctrl+C, SIGTERM, SIGHUP) so far; none: never interrupted.
    const std::atomic<int>* interrupts = nullptr;
    // The number of the latest of them; none or 0: Ctrl+C.
    const std::atomic<int>* stopSignal = nullptr;
    // On a terminal also the log lines that the progress line stands for
    // (those of the kind Step), above it.
    bool verbose = false;
};

// Where the identity lines take what the boxes do not show.
struct IdentitySource {
    const KeypadIdentification* identification = nullptr;
    const PortSettings* settings = nullptr;
    std::function<std::optional<std::string>(int comPort)> portDevice;
};

// The loader's view on the standard streams: the progress log on `out` as it
// grows ("\r\n" written as "\n", other control characters escaped as
// TerminalText does, no blank line first, the window's own hints, told by their
// kind, left out or said the command line's way; on a terminal the lines that
// only tell a step of the progress folded into the progress line), after each
// identification the keypad's details, the progress of downloads and upgrades,
// message boxes on `err` as caption and text, questions answered by the
// options or on the terminal.
// There is no open dialog (cancelled) and no port settings dialog (cancelled).
class CliView final : public LoaderView {
  public:
    CliView(std::ostream& out, std::ostream& err, std::istream& in, CliAnswers answers,
            bool inputIsTerminal, CliOutput output = {});

    // Needed for the identity lines; without it none are shown.
    void setIdentitySource(IdentitySource source) { identity_ = std::move(source); }

    // Text without a kind is plain.
    void appendLog(std::string_view text) override;
    void appendLogAs(LogKind kind, std::string_view text) override;
    void clearLog() override;
    void setProgressMaximum(int maximum) override;
    void setProgressPosition(int position) override;
    void stepProgress() override;
    void setProgressUnit(std::string_view unit) override;
    void weighSteps(const std::vector<std::int64_t>& expectedMs) override;
    void showSteps(int done, int all, std::string_view unit) override;
    void setKeypadBox(KeypadBox box, std::string_view text) override;
    void setFileBox(FileBox, std::string_view) override {}
    MessageAnswer ask(const MessageBoxData& box) override;
    void showMessage(const MessageBoxData& box) override;
    std::optional<std::string> chooseFileToOpen(const FileDialogRequest&) override {
        return std::nullopt;
    }
    bool showPortSettings(PortDialogContext&) override { return false; }
    void repaint() override {}
    void processMessages() override;
    void setWaitCursor(bool on) override;
    void setBusy(bool) override {}
    // The command line has no window to close; the program ends when the
    // command returns.
    void closeWindow() override {}
    void keypadIdentified() override;

    // While waiting for a keypad: the log of each identification is held back
    // until keypadIdentified shows it; dropHeldLog forgets that of an attempt
    // that found nothing.
    void holdLog();
    void dropHeldLog();
    // The one-line status while waiting: redrawn on a terminal, said once
    // otherwise.
    void showWaiting(std::int64_t secondsLeft);

    // Ends the log's last line.
    void finish();
    // With quiet output, at the end of the run: on success the log's last line
    // on `out`, on failure the log's error lines on `err`.
    void finishQuiet(bool succeeded);

  private:
    void writeLog(const std::string& lines);
    void keepQuietLog(LogKind kind, std::string_view lines);
    void writeBox(const MessageBoxData& box);
    bool readPositiveAnswer();
    // The transient line (progress or waiting) of a terminal.
    void showTransient(const std::string& line);
    void eraseTransient();
    // Starts a line of its own below the log's current line.
    void breakLogLine();
    void drawProgress();
    void note(const std::string& text);

    std::ostream& out_;
    std::ostream& err_;
    std::istream& in_;
    CliAnswers answers_;
    bool inputIsTerminal_;
    CliOutput output_;
    IdentitySource identity_;
    KeypadBoxTexts boxes_;

    bool written_ = false;   // anything of the log was written
    bool midLine_ = false;   // the log's current line is not ended
    bool logBroken_ = false; // the view ended the log's line; its next "\n" is dropped
    bool transientShown_ = false;
    // A quiet run's log, line by line: what its failure shows are the lines
    // that report an error and the details under them.
    struct QuietLine {
        std::string text;
        bool error = false;  // a piece of it reports an error
        bool detail = false; // it goes on with the line before it
    };
    std::vector<QuietLine> quietLines_;
    bool quietLineOpen_ = false;
    struct HeldLog {
        LogKind kind;
        std::string text;
    };
    bool holding_ = false;
    std::vector<HeldLog> held_;
    bool waitingSaid_ = false;

    // The progress of a download or an upgrade.
    bool progressActive_ = false;
    int progressMaximum_ = 1;
    int progressPosition_ = 0;
    std::string progressUnit_;
    TimeLeft timeLeft_;
    int progressTenthsShown_ = 0;  // in a pipe
    int progressPercentShown_ = 0; // on a terminal
    int interruptsSeen_ = 0;
};

} // namespace tarvo
