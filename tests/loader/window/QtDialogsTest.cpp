// The real message boxes and the real open dialog, made from the box data and
// the open request, answered by a scripted user.

#include "desktop/QtFileDialogs.h"
#include "desktop/QtMessageBoxes.h"
#include "loader/app/LoaderBoxes.h"
#include "loader/window/ExceptionBox.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace tarvo {
namespace {

// Runs `action` on the modal window once it is shown.
void WhenModal(std::function<void(QWidget*)> action) {
    // The timer fires only when an event loop runs, so this has to be called before the call that
    // blocks in the dialog; the dialog's own loop then runs the action. As long as no modal window
    // is up, the function queues itself again. The action is captured by value because the
    // caller's copy may be gone by then.
    QTimer::singleShot(0, [action] {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
        else
            WhenModal(action);
    });
}

// The expected caption is not in the row: the test takes it from the same box data that fills the
// message box.
struct BoxCase {
    const char* name;
    LoaderBox box;
    const char* text; // as shown
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
};

const BoxCase kBoxes[] = {
    {"NoFile", LoaderBox::NoFile, "You must open a file before you can download!",
     QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok},
    {"EraseConfirmation", LoaderBox::EraseConfirmation, "Erase USER Memory/Settings?",
     QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok},
    {"ActivateBootloader", LoaderBox::ActivateBootloader,
     "Your device needs to be in Bootloader mode.\nWould you like to activate it?",
     QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes},
    {"BootloaderRefusesKeyData", LoaderBox::BootloaderRefusesKeyData,
     "Key data cannot be downloaded to the Bootloader. \nPut your keypad in normal mode.",
     QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok},
};

class MessageBoxSetUpTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxSetUpTest, TakesTextCaptionIconButtonsAndDefault) {
    const BoxCase& c = GetParam();
    QMessageBox box;
    // The box is only filled in, never shown, so its properties can be read directly with no user
    // to answer it.
    SetUpMessageBox(box, BoxData(c.box));
    EXPECT_EQ(box.text().toStdString(), c.text);
    EXPECT_EQ(box.windowTitle().toStdString(), std::string(BoxData(c.box).caption));
    EXPECT_EQ(box.icon(), c.icon);
    EXPECT_EQ(box.standardButtons(), c.buttons);
    // The default button is a pointer to a widget, so the expected one is looked up in the same
    // box. The check of the standard buttons just before tells that it is there.
    EXPECT_EQ(box.defaultButton(), box.button(c.defaultButton));
}

INSTANTIATE_TEST_SUITE_P(Loader, MessageBoxSetUpTest, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

// One key press on a real box and the answer that show() has to return for it.
struct AnswerCase {
    const char* name;
    LoaderBox box;
    Qt::Key key; // what the user presses
    MessageAnswer answer;
};

// Enter takes the default button. What Escape means depends on the buttons: Cancel where there is
// one, No in a Yes/No box, and Ok in a note whose only button is Ok.
const AnswerCase kAnswers[] = {
    {"EnterTakesOk", LoaderBox::EraseConfirmation, Qt::Key_Return, MessageAnswer::Ok},
    {"EscapeCancels", LoaderBox::EraseConfirmation, Qt::Key_Escape, MessageAnswer::Cancel},
    {"EnterTakesYes", LoaderBox::ActivateBootloader, Qt::Key_Return, MessageAnswer::Yes},
    {"EscapeSaysNo", LoaderBox::ActivateBootloader, Qt::Key_Escape, MessageAnswer::No},
    {"EscapeClosesANote", LoaderBox::NoFile, Qt::Key_Escape, MessageAnswer::Ok},
};

class MessageBoxAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(MessageBoxAnswerTest, ReturnsTheButtonChosen) {
    const AnswerCase& c = GetParam();
    // Queued before show(), which does not return until the box is answered. The cast makes sure
    // that the key goes to a message box and not to some other modal window.
    WhenModal([key = c.key](QWidget* box) {
        ASSERT_NE(qobject_cast<QMessageBox*>(box), nullptr);
        QTest::keyClick(box, key);
    });
    QtMessageBoxes boxes;
    EXPECT_EQ(boxes.show(BoxData(c.box)), c.answer);
}

INSTANTIATE_TEST_SUITE_P(Loader, MessageBoxAnswerTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// The scripted boxes record what they are asked to show, so no scripted key press is needed.
// Comparing the whole list also proves that exactly one box was shown.
TEST(ExceptionBoxTest, ShowsTheMessageUnderTheProgramsName) {
    test::ScriptedMessageBoxes boxes;
    loader::ShowExceptionBox(boxes, std::runtime_error("The log cannot grow."));
    EXPECT_EQ(boxes.boxes, (std::vector<test::ShownBox>{{"The log cannot grow.", "TarvoLoad",
                                                         MessageIcon::Error, MessageButtons::Ok}}));
}

// Holds one open request for all the tests here. Its folder is created on disk inside a temporary
// one, so the dialog has a real place to open in and a file can be put there.
class OpenDialogTest : public ::testing::Test {
  protected:
    OpenDialogTest() {
        request.title = "Open Ostrel Data File";
        request.filters = {{"All keypad files (*.hex *.upg)", "*.hex *.upg"},
                           {"Keypad USER Files (*.hex)", "*.hex"},
                           {"Firmware Upgrade (*.upg)", "*.upg"}};
        request.folder = folder.file("Macro_Files");
        request.defaultExtension = "hex";
        std::filesystem::create_directories(request.folder);
    }

    test::TempFolder folder;
    FileDialogRequest request;
};

TEST_F(OpenDialogTest, TakesTitleFiltersFolderAndDefaultExtension) {
    QFileDialog dialog;
    SetUpFileDialog(dialog, request, false);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Open Ostrel Data File");
    EXPECT_EQ(dialog.nameFilters(), (QStringList{QStringLiteral("All keypad files (*.hex *.upg)"),
                                                 QStringLiteral("Keypad USER Files (*.hex)"),
                                                 QStringLiteral("Firmware Upgrade (*.upg)")}));
    // With no filter chosen by the request, the first in the list has to be the selected one.
    EXPECT_EQ(dialog.selectedNameFilter().toStdString(), "All keypad files (*.hex *.upg)");
    // Compared as paths and not as strings, so that the style of the separators does not decide
    // the result.
    EXPECT_EQ(std::filesystem::path(dialog.directory().absolutePath().toStdString()),
              std::filesystem::path(request.folder));
    EXPECT_EQ(dialog.defaultSuffix().toStdString(), "hex");
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
}

TEST_F(OpenDialogTest, ReturnsTheChosenFile) {
    const std::string path = request.folder + "/pad.hex";
    // The file has to exist before the dialog is accepted: in ExistingFile mode QFileDialog does
    // not accept a name that is not on disk.
    test::writeBytes(path, "\"40\"\r\n");
    WhenModal([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(QString::fromStdString(path));
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so QFileDialog's own version still runs, with its checks on the selected file.
        static_cast<QDialog*>(dialog)->accept();
    });
    QtFileDialogs dialogs;
    const std::optional<std::string> chosen = dialogs.chooseFileToOpen(request);
    // Stops the test here if nothing was chosen, since the next line dereferences the optional.
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(std::filesystem::path(*chosen), std::filesystem::path(path));
}

// Escape rejects the dialog, and that has to come back as an empty optional, not as an empty path.
TEST_F(OpenDialogTest, CancelChoosesNothing) {
    WhenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QtFileDialogs dialogs;
    EXPECT_FALSE(dialogs.chooseFileToOpen(request).has_value());
}

} // namespace
} // namespace tarvo
