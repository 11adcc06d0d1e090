#pragma once

// A loader view that records what the logic shows and answers its questions
// from a script.

#include "loader/app/LoaderView.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::test {

struct ShownBox {
    std::string text;
    std::string caption;
    MessageIcon icon;
    MessageButtons buttons;
    MessageAnswer defaultButton;

    bool operator==(const ShownBox&) const = default;
};

inline ShownBox Shown(const MessageBoxData& box) {
    return {std::string(box.text), std::string(box.caption), box.icon, box.buttons,
            box.defaultButton};
}

inline std::ostream& operator<<(std::ostream& out, const ShownBox& box) {
    return out << '[' << box.caption << "] " << box.text;
}

class RecordingView final : public LoaderView {
  public:
    // The log since it was last cleared, and how often it was cleared.
    std::string log;
    int clears = 0;
    // The same log piece by piece, each with the kind it was told with.
    std::vector<std::pair<LogKind, std::string>> pieces;
    // Progress bar calls in order; runs of steps fold into "step xN".
    std::vector<std::string> progress;
    int progressMaximum = 1;
    int progressPosition = 0;
    std::map<KeypadBox, std::string> keypad;
    std::map<FileBox, std::string> file;
    // Every message box, questions included, in order.
    std::vector<ShownBox> boxes;
    // Answers for the questions, taken in order.
    std::deque<MessageAnswer> answers;
    // The open dialog's answer, and what it was asked.
    std::optional<std::string> fileChoice;
    std::optional<FileDialogRequest> openRequest;
    // The port settings dialog's answer, and the settings file it was given.
    bool portDialogOk = false;
    std::vector<std::string> portDialogFiles;
    std::function<void()> onProcessMessages;
    int cursorDepth = 0;
    int repaints = 0;
    std::vector<bool> busy;
    int closes = 0;

    void appendLog(std::string_view text) override { log += text; }
    void appendLogAs(LogKind kind, std::string_view text) override {
        pieces.push_back({kind, std::string(text)});
        appendLog(text);
    }
    // The kind the latest piece of exactly `text` was told with; none when no
    // piece since the log was cleared was that text.
    std::optional<LogKind> kindOf(std::string_view text) const {
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
            if (piece->second == text)
                return piece->first;
        return std::nullopt;
    }
    void clearLog() override {
        log.clear();
        pieces.clear();
        ++clears;
    }
    void setProgressMaximum(int maximum) override {
        progressMaximum = maximum;
        progress.push_back("max " + std::to_string(maximum));
    }
    void setProgressPosition(int position) override {
        progressPosition = position;
        progress.push_back("pos " + std::to_string(position));
    }
    void stepProgress() override {
        ++progressPosition;
        if (!progress.empty() && progress.back().starts_with("step x")) {
            progress.back() = "step x" + std::to_string(std::stoi(progress.back().substr(6)) + 1);
        } else {
            progress.push_back("step x1");
        }
    }
    void setKeypadBox(KeypadBox box, std::string_view text) override {
        keypad[box] = std::string(text);
    }
    void setFileBox(FileBox box, std::string_view text) override { file[box] = std::string(text); }
    MessageAnswer ask(const MessageBoxData& box) override {
        boxes.push_back(Shown(box));
        EXPECT_NE(box.buttons, MessageButtons::Ok) << "a question with one button";
        const bool yesNo = box.buttons == MessageButtons::YesNo;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << box.text;
            return yesNo ? MessageAnswer::No : MessageAnswer::Cancel;
        }
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showMessage(const MessageBoxData& box) override {
        boxes.push_back(Shown(box));
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
    }
    std::optional<std::string> chooseFileToOpen(const FileDialogRequest& request) override {
        openRequest = request;
        return fileChoice;
    }
    bool showPortSettings(PortDialogContext& context) override {
        portDialogFiles.push_back(context.settingsFile);
        return portDialogOk;
    }
    void repaint() override { ++repaints; }
    void processMessages() override {
        if (onProcessMessages)
            onProcessMessages();
    }
    void setWaitCursor(bool on) override {
        cursorDepth += on ? 1 : -1;
        EXPECT_GE(cursorDepth, 0) << "the cursor was put back more often than changed";
    }
    void setBusy(bool isBusy) override { busy.push_back(isBusy); }
    void closeWindow() override { ++closes; }

    std::string keypadBox(KeypadBox box) const {
        auto it = keypad.find(box);
        return it == keypad.end() ? std::string() : it->second;
    }
};

} // namespace tarvo::test
