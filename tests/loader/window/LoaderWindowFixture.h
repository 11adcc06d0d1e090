#pragma once

// The loader's main window, shown offscreen, over a session whose serial line
// is in memory with a scripted keypad on it. The stand-in hidapi library is
// loaded with no device, so no keypad is found on USB unless a test plugs one
// in. Message boxes and
// the open dialog are scripted; the clock is virtual and lets a test look at
// the window at every pause of a running command.

#include "MessagePrompter.h"
#include "OpenFileChooser.h"
#include "RecordingPrompter.h"
#include "ScriptedKeypad.h"
#include "SerialDeviceMemory.h"
#include "SettingsFolder.h"
#include "TempFolder.h"
#include "TestSystem.h"
#include "TfrmMain.h"
#include "UserImageText.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace tarvo::testing {

using loader::TfrmMain;

using Bytes = std::vector<std::uint8_t>;

// One message box as the window showed it.
struct ShownBox {
    std::string text;
    std::string caption;
    MessageIcon icon;
    MessageButtons buttons;

    bool operator==(const ShownBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShownBox& box) {
    return out << '[' << box.caption << "] " << box.text;
}

// Notes every box; questions take their answers from a script.
class ScriptedPrompter final : public MessagePrompter {
  public:
    MessageAnswer showBox(const MessageBoxData& box) override {
        boxes.push_back({std::string(box.text), std::string(box.caption), box.icon, box.buttons});
        if (box.buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        const bool yesNo = box.buttons == MessageButtons::YesNo;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << box.text;
            return yesNo ? MessageAnswer::No : MessageAnswer::Cancel;
        }
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<ShownBox> boxes;
    std::deque<MessageAnswer> answers;
};

// Answers the open dialog with `choice` and keeps what it was asked.
class ScriptedChooser final : public OpenFileChooser {
  public:
    std::optional<std::string> chooseFileToOpen(const OpenFileRequest& request) override {
        requests.push_back(request);
        return choice;
    }

    std::optional<std::string> choice;
    std::vector<OpenFileRequest> requests;
};

// Virtual time for the thread that runs the commands: before each pause it
// waits until `settled` (what the pause gives a real device), then calls
// `onPause`. The pauses of other threads (the HID link's workers) take no time.
class ProbeClock final : public Clock {
  public:
    explicit ProbeClock(VirtualClock& time) : time_(time) {}
    std::int64_t now() const override { return time_.now(); }
    void sleep(std::int64_t ms) override {
        if (std::this_thread::get_id() != owner_)
            return;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (settled && !settled()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                ADD_FAILURE() << "the HID link never settled";
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        if (onPause)
            onPause();
        time_.sleep(ms);
    }

    std::function<bool()> settled;
    std::function<void()> onPause;

  private:
    VirtualClock& time_;
    std::thread::id owner_ = std::this_thread::get_id();
};

using tarvo::test::HexText;
using tarvo::test::UserImage;

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() : line_(time_), clock_(time_) {
        test::SetVariable("TARVO_HIDAPI_LIBRARY", TARVO_FAKEHID_PATH);
        test::SetVariable("TARVO_FAKEHID_DEVICES", "none");
        keypad_.Attach(line_);
        window_ = std::make_unique<TfrmMain>(
            LoaderSetup{clock_, SettingsFolder(documents_.path()), line_.Factory(),
                        [](int comPort) -> std::optional<std::string> {
                            return "/dev/ttyTEST" + std::to_string(comPort);
                        },
                        false},
            prompter_, chooser_, portPrompter_);
    }

    void SetUp() override {
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    void TearDown() override {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass was left on";
        EXPECT_FALSE(line_.IsOpen()) << "the serial port was left open";
    }

    TfrmMain& window() { return *window_; }

    template <typename T> T* find(const char* name) {
        T* object = window_->findChild<T*>(QString::fromLatin1(name));
        if (object == nullptr)
            ADD_FAILURE() << "no " << name;
        return object;
    }
    QToolButton* button(const char* name) { return find<QToolButton>(name); }
    QAction* menuItem(const char* name) { return find<QAction>(name); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    std::string log() { return find<QPlainTextEdit>("memoProgress")->toPlainText().toStdString(); }
    std::string text(const char* lineEdit) {
        return find<QLineEdit>(lineEdit)->text().toStdString();
    }

    // TarvoLoad.ini naming the port.
    void writeSettings(int comPort) {
        const SettingsFolder folder(documents_.path());
        std::filesystem::create_directories(folder.path());
        test::writeBytes(folder.loaderSettingsFile(),
                         "[Com Port Configuration]\r\nComPort=" + std::to_string(comPort) +
                             "\r\nBaudRate=9600\r\n");
    }

    std::string macroFilesFolder() const {
        return SettingsFolder(documents_.path()).macroFilesFolder();
    }

    // Runs `action` on the modal window once it is shown (a dialog's exec).
    static void whenModal(std::function<void(QWidget*)> action) {
        QTimer::singleShot(0, [action] {
            if (QWidget* modal = QApplication::activeModalWidget())
                action(modal);
            else
                whenModal(action);
        });
    }

    test::TempFolder documents_;
    test::TempFolder files_;
    VirtualClock time_;
    SerialDeviceMemory line_;
    ProbeClock clock_;
    ScriptedKeypad keypad_ = ScriptedKeypad::Standard();
    ScriptedPrompter prompter_;
    ScriptedChooser chooser_;
    test::RecordingPrompter portPrompter_;
    std::unique_ptr<TfrmMain> window_;
};

} // namespace tarvo::testing
