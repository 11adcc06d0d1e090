#pragma once

// The loader's main window, shown offscreen, over a session whose serial line
// is in memory with a scripted keypad on it. The stand-in hidapi library is
// loaded with no device, so no keypad is found on USB unless a test plugs one
// in. Message boxes and
// the open dialog are scripted; the clock is virtual and lets a test look at
// the window at every pause of a running command.

#include "common/SettingsFolder.h"
#include "loader/serial/testing/ScriptedKeypad.h"
#include "loader/serial/testing/SerialDeviceMemory.h"
#include "loader/window/TfrmMain.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SettlingClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSystem.h"
#include "tests/support/UserImageText.h"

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

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::test {

using loader::TfrmMain;

using Bytes = std::vector<std::uint8_t>;

using test::ShownBox;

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
            prompter_, chooser_);
        prompter_.strict = true;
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
    test::SettlingClock clock_;
    ScriptedKeypad keypad_ = ScriptedKeypad::Standard();
    test::ScriptedMessageBoxes prompter_;
    test::ScriptedFileDialogs chooser_;
    std::unique_ptr<TfrmMain> window_;
};

} // namespace tarvo::test
