#include "loader/cli/CliView.h"

#include "common/AsciiCase.h"
#include "common/TerminalText.h"
#include "loader/cli/ProgressLine.h"
#include "loader/cli/StopSignals.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace tarvo {

namespace {

// The text with every "\r\n" as "\n" and every other control character
// escaped, so that bytes from a file or a keypad cannot drive the terminal.
std::string LineEnds(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        result += text[i];
    }
    return TerminalText(result);
}

// The text without blanks at either end, in lower case: an answer as typed.
std::string TrimmedLowered(const std::string& text) {
    const auto blank = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    auto end = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    std::string result = begin < end ? std::string(begin, end) : std::string();
    return AsciiLowered(result);
}

// What the command line says in place of the hints that point at the window's
// controls (nothing: left out); any other text as it is.
std::string_view CommandLineText(LogKind kind, std::string_view text) {
    switch (kind) {
    case LogKind::RefreshHint:
        return "";
    case LogKind::PortHint:
        return "\r\n        Choose the port with --port or --search.";
    case LogKind::CableHint:
        return "\r\n ===> Check your Keypad cable, or choose the port with --port or --search.";
    case LogKind::Plain:
    case LogKind::Error:
    case LogKind::Detail:
    case LogKind::Warning:
    case LogKind::Stopped:
    case LogKind::Step:
        break;
    }
    return text;
}

// A line of its own that goes on with the one before it (a reason, an advice).
bool IsDetail(LogKind kind) {
    return kind == LogKind::Detail || kind == LogKind::PortHint || kind == LogKind::CableHint;
}

// Erases a terminal's current line and puts the cursor at its start.
constexpr const char* kEraseLine = "\r\x1B[K";

} // namespace

CliView::CliView(std::ostream& out, std::ostream& err, std::istream& in, CliAnswers answers,
                 bool inputIsTerminal, CliOutput output)
    : out_(out), err_(err), in_(in), answers_(answers), inputIsTerminal_(inputIsTerminal),
      output_(output) {}

void CliView::appendLog(std::string_view text) {
    appendLogAs(LogKind::Plain, text);
}

void CliView::appendLogAs(LogKind kind, std::string_view text) {
    if (holding_) {
        held_.push_back({kind, std::string(text)});
        return;
    }
    // The progress line says which step is under way.
    if (kind == LogKind::Step && output_.terminal && !output_.verbose && !output_.quiet)
        return;
    const std::string lines = LineEnds(CommandLineText(kind, text));
    if (output_.quiet) {
        keepQuietLog(kind, lines);
        return;
    }
    writeLog(lines);
}

void CliView::keepQuietLog(LogKind kind, std::string_view lines) {
    for (bool first = true;; first = false) {
        const std::size_t end = std::min(lines.find('\n'), lines.size());
        const std::string_view segment = lines.substr(0, end);
        if (!first)
            quietLineOpen_ = false;
        if (!segment.empty()) {
            if (!quietLineOpen_) {
                quietLines_.push_back({"", false, IsDetail(kind)});
                quietLineOpen_ = true;
            }
            QuietLine& line = quietLines_.back();
            line.text += segment;
            line.error = line.error || kind == LogKind::Error;
        }
        if (end == lines.size())
            break;
        lines.remove_prefix(end + 1);
    }
}

void CliView::writeLog(const std::string& lines) {
    std::string_view text = lines;
    if ((!written_ || logBroken_) && text.starts_with('\n'))
        text.remove_prefix(1);
    if (text.empty())
        return;
    eraseTransient();
    logBroken_ = false;
    out_ << text;
    out_.flush();
    written_ = true;
    midLine_ = text.back() != '\n';
}

void CliView::clearLog() {
    if (output_.quiet) {
        quietLineOpen_ = false;
        return;
    }
    finish();
}

void CliView::finish() {
    eraseTransient();
    if (midLine_)
        out_ << '\n';
    out_.flush();
    midLine_ = false;
}

void CliView::finishQuiet(bool succeeded) {
    if (!output_.quiet || quietLines_.empty())
        return;
    if (succeeded) {
        out_ << quietLines_.back().text << '\n';
        out_.flush();
        return;
    }
    bool shown = false;
    bool previousShown = false;
    for (const QuietLine& line : quietLines_) {
        previousShown = line.error || (previousShown && line.detail);
        if (previousShown) {
            err_ << line.text << '\n';
            shown = true;
        }
    }
    if (!shown)
        err_ << quietLines_.back().text << '\n';
    err_.flush();
}

void CliView::breakLogLine() {
    if (!midLine_)
        return;
    out_ << '\n';
    midLine_ = false;
    logBroken_ = true;
}

void CliView::showTransient(const std::string& line) {
    if (!transientShown_)
        breakLogLine();
    out_ << kEraseLine << line;
    out_.flush();
    transientShown_ = true;
}

void CliView::eraseTransient() {
    if (!transientShown_)
        return;
    out_ << kEraseLine;
    out_.flush();
    transientShown_ = false;
}

void CliView::note(const std::string& text) {
    eraseTransient();
    breakLogLine();
    out_.flush();
    err_ << text << '\n';
    err_.flush();
}

void CliView::setProgressMaximum(int maximum) {
    progressMaximum_ = maximum;
}

void CliView::setProgressPosition(int position) {
    progressPosition_ = position;
    if (position == 0) {
        progressActive_ = false;
        return;
    }
    if (progressActive_)
        drawProgress();
}

void CliView::stepProgress() {
    ++progressPosition_;
    if (progressActive_)
        drawProgress();
}

void CliView::setProgressUnit(std::string_view unit) {
    progressUnit_ = unit;
    progressActive_ = !output_.quiet;
    timeLeft_.reset();
    progressTenthsShown_ = progressPosition_ * 10 / std::max(progressMaximum_, 1);
    progressPercentShown_ = -1;
    interruptsSeen_ = output_.interrupts ? output_.interrupts->load() : 0;
    if (progressActive_ && output_.terminal)
        drawProgress();
}

void CliView::weighSteps(const std::vector<std::int64_t>& expectedMs) {
    timeLeft_.weigh(expectedMs);
}

void CliView::showSteps(int done, int all, std::string_view unit) {
    if (done == 0) {
        progressPosition_ = 0;
        progressMaximum_ = all;
        setProgressUnit(unit);
        return;
    }
    progressPosition_ = done;
    if (progressActive_)
        drawProgress();
}

void CliView::drawProgress() {
    const int all = std::max(progressMaximum_, 1);
    if (output_.clock)
        timeLeft_.noteStep(progressPosition_, *output_.clock);
    // A line is drawn only when it says more than the one shown: on a terminal
    // a new percentage (or the line again after a log line took its place), in
    // a pipe a new tenth. A download of many bytes so costs no write, no text
    // and no look at the clock for most of its bytes.
    const int done = std::clamp(progressPosition_, 0, all);
    if (output_.terminal) {
        const int percent = static_cast<int>(std::int64_t{done} * 100 / all);
        if (transientShown_ && percent == progressPercentShown_)
            return;
        progressPercentShown_ = percent;
    } else {
        const int tenths = done * 10 / all;
        if (tenths <= progressTenthsShown_)
            return;
        progressTenthsShown_ = tenths;
    }
    ProgressState state{progressPosition_, all, progressUnit_, std::nullopt};
    if (output_.clock)
        state.msLeft = timeLeft_.at(progressPosition_, all, output_.clock->now());
    if (output_.terminal) {
        showTransient(ProgressLineText(state));
        return;
    }
    breakLogLine();
    out_ << ProgressLineText(state) << '\n';
    out_.flush();
}

void CliView::setWaitCursor(bool on) {
    // The hourglass goes when the long step ends: so does its progress, and
    // its last line stays on the terminal, as it does in a pipe.
    if (on || !progressActive_)
        return;
    progressActive_ = false;
    if (transientShown_) {
        out_ << '\n';
        out_.flush();
        transientShown_ = false;
        logBroken_ = true;
    }
}

void CliView::processMessages() {
    // Between the blocks and pieces of a firmware upgrade: what a stop signal
    // does there.
    if (!progressActive_ || progressUnit_ != "blocks" || !output_.interrupts)
        return;
    const int count = output_.interrupts->load();
    if (count <= interruptsSeen_)
        return;
    const std::string name = StopSignalName(output_.stopSignal ? output_.stopSignal->load() : 0);
    // Two signals may arrive before the view looks: both are answered.
    if (interruptsSeen_ == 0)
        note(name + ": the upgrade stops after the block being written.");
    if (count > 1)
        note(name + " again: still finishing the block being written (a half-written "
                    "block is worse than a slower stop).");
    interruptsSeen_ = count;
}

void CliView::setKeypadBox(KeypadBox box, std::string_view text) {
    boxes_[static_cast<std::size_t>(box)] = std::string(text);
}

void CliView::keypadIdentified() {
    eraseTransient();
    if (holding_) {
        holding_ = false;
        const std::vector<HeldLog> held = std::move(held_);
        held_.clear();
        for (const HeldLog& piece : held)
            appendLogAs(piece.kind, piece.text);
    }
    if (output_.quiet || !identity_.identification || !identity_.settings)
        return;
    const KeypadIdentification& id = *identity_.identification;
    const PortSettings& settings = *identity_.settings;
    std::optional<std::string> device;
    if (identity_.portDevice && settings.ComPort != 0)
        device = identity_.portDevice(settings.ComPort);
    const std::string lines = IdentityLines({boxes_, id, settings, device});
    if (lines.empty())
        return;
    breakLogLine();
    logBroken_ = false;
    if (written_)
        out_ << '\n';
    out_ << TerminalText(lines);
    out_.flush();
    written_ = true;
}

void CliView::holdLog() {
    holding_ = true;
    held_.clear();
}

void CliView::dropHeldLog() {
    held_.clear();
}

void CliView::showWaiting(std::int64_t secondsLeft) {
    if (output_.quiet)
        return;
    if (output_.terminal) {
        showTransient("Waiting for the keypad... " + std::to_string(secondsLeft) +
                      " s left (Ctrl+C to stop)");
        return;
    }
    if (waitingSaid_)
        return;
    waitingSaid_ = true;
    breakLogLine();
    out_ << "Waiting for the keypad (at most " << secondsLeft << " s)...\n";
    out_.flush();
}

void CliView::writeBox(const MessageBoxData& box) {
    // A box on a terminal that shows both streams starts on a line of its own.
    if (midLine_)
        err_ << '\n';
    err_ << box.caption << '\n' << LineEnds(box.text) << '\n';
}

void CliView::showMessage(const MessageBoxData& box) {
    writeBox(box);
    err_.flush();
}

MessageAnswer CliView::ask(const MessageBoxData& box) {
    const bool yesNo = box.buttons == MessageButtons::YesNo;
    const MessageAnswer positive = yesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    const MessageAnswer negative = yesNo ? MessageAnswer::No : MessageAnswer::Cancel;
    const char* positiveWord = yesNo ? "Yes" : "OK";
    const char* negativeWord = yesNo ? "No" : "Cancel";

    writeBox(box);
    err_ << '[' << positiveWord << '/' << negativeWord << "] ";
    bool yes = false;
    switch (answers_) {
    case CliAnswers::Yes:
        yes = true;
        err_ << positiveWord << " (--yes)\n";
        break;
    case CliAnswers::No:
        err_ << negativeWord << " (--no)\n";
        break;
    case CliAnswers::Ask:
        if (!inputIsTerminal_) {
            err_ << negativeWord << " (standard input is not a terminal)\n";
            break;
        }
        err_.flush();
        yes = readPositiveAnswer();
        break;
    }
    err_.flush();
    return yes ? positive : negative;
}

bool CliView::readPositiveAnswer() {
    std::string line;
    if (!std::getline(in_, line))
        return false;
    const std::string answer = TrimmedLowered(line);
    return answer == "y" || answer == "yes" || answer == "o" || answer == "ok";
}

} // namespace tarvo
