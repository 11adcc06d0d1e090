#include "CliView.h"

#include "AsciiCase.h"
#include "TerminalText.h"

#include <algorithm>
#include <cctype>
#include <string>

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

std::string Trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    auto end = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    std::string result = begin < end ? std::string(begin, end) : std::string();
    return AsciiLowered(result);
}

} // namespace

CliView::CliView(std::ostream& out, std::ostream& err, std::istream& in, CliAnswers answers,
                 bool inputIsTerminal)
    : out_(out), err_(err), in_(in), answers_(answers), inputIsTerminal_(inputIsTerminal) {}

void CliView::appendLog(std::string_view text) {
    const std::string lines = LineEnds(text);
    if (lines.empty())
        return;
    out_ << lines;
    out_.flush();
    midLine_ = lines.back() != '\n';
}

void CliView::clearLog() {
    finish();
}

void CliView::finish() {
    if (midLine_)
        out_ << '\n';
    out_.flush();
    midLine_ = false;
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
    const std::string answer = Trimmed(line);
    return answer == "y" || answer == "yes" || answer == "o" || answer == "ok";
}

} // namespace tarvo
