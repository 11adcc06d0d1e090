#pragma once

#include "CliOptions.h"
#include "LoaderView.h"

#include <istream>
#include <ostream>

namespace tarvo {

// The loader's view on the standard streams: the progress log on `out` as it
// grows ("\r\n" written as "\n", other control characters escaped as
// TerminalText does), message boxes on `err` as caption and text,
// questions answered by the options or on the terminal. There is no progress
// bar, no open dialog (cancelled) and no port settings dialog (cancelled).
class CliView final : public LoaderView {
  public:
    CliView(std::ostream& out, std::ostream& err, std::istream& in, CliAnswers answers,
            bool inputIsTerminal);

    void appendLog(std::string_view text) override;
    void clearLog() override;
    void setProgressMaximum(int) override {}
    void setProgressPosition(int) override {}
    void stepProgress() override {}
    void setKeypadBox(KeypadBox, std::string_view) override {}
    void setFileBox(FileBox, std::string_view) override {}
    MessageAnswer ask(const MessageBoxData& box) override;
    void showMessage(const MessageBoxData& box) override;
    std::optional<std::string> chooseFileToOpen(const FileDialogRequest&) override {
        return std::nullopt;
    }
    bool showPortSettings(PortDialogContext&) override { return false; }
    void repaint() override {}
    void processMessages() override {}
    void setWaitCursor(bool) override {}
    void setBusy(bool) override {}
    // The command line has no window to close; the program ends when the
    // command returns.
    void closeWindow() override {}

    // Ends the log's last line.
    void finish();

  private:
    void writeBox(const MessageBoxData& box);
    bool readPositiveAnswer();

    std::ostream& out_;
    std::ostream& err_;
    std::istream& in_;
    CliAnswers answers_;
    bool inputIsTerminal_;
    bool midLine_ = false;
};

} // namespace tarvo
