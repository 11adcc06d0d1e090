// The real message boxes and the real open dialog, made from the box data and
// the open request, answered by a scripted user.

#include "LoaderBoxes.h"
#include "QtMessagePrompter.h"
#include "QtOpenFileChooser.h"
#include "TempFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace tarvo {
namespace {

// Runs `action` on the modal window once it is shown.
void WhenModal(std::function<void(QWidget*)> action) {
    QTimer::singleShot(0, [action] {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
        else
            WhenModal(action);
    });
}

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
    SetUpMessageBox(box, BoxData(c.box));
    EXPECT_EQ(box.text().toStdString(), c.text);
    EXPECT_EQ(box.windowTitle().toStdString(), std::string(BoxData(c.box).caption));
    EXPECT_EQ(box.icon(), c.icon);
    EXPECT_EQ(box.standardButtons(), c.buttons);
    EXPECT_EQ(box.defaultButton(), box.button(c.defaultButton));
}

INSTANTIATE_TEST_SUITE_P(Loader, MessageBoxSetUpTest, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    LoaderBox box;
    Qt::Key key; // what the user presses
    MessageAnswer answer;
};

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
    WhenModal([key = c.key](QWidget* box) {
        ASSERT_NE(qobject_cast<QMessageBox*>(box), nullptr);
        QTest::keyClick(box, key);
    });
    QtMessagePrompter prompter;
    EXPECT_EQ(prompter.showBox(BoxData(c.box)), c.answer);
}

INSTANTIATE_TEST_SUITE_P(Loader, MessageBoxAnswerTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

class OpenDialogTest : public ::testing::Test {
  protected:
    OpenDialogTest() { std::filesystem::create_directories(request.initialFolder); }

    test::TempFolder folder;
    OpenFileRequest request{
        "Open Ostrel Data File",
        {{"Keypad USER Files (*.hex)", "*.hex"}, {"Firmware Upgrade (*.upg)", "*.upg"}},
        folder.file("Macro_Files"),
        "hex"};
};

TEST_F(OpenDialogTest, TakesTitleFiltersFolderAndDefaultExtension) {
    QFileDialog dialog;
    SetUpOpenDialog(dialog, request);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Open Ostrel Data File");
    EXPECT_EQ(dialog.nameFilters(), (QStringList{QStringLiteral("Keypad USER Files (*.hex)"),
                                                 QStringLiteral("Firmware Upgrade (*.upg)")}));
    EXPECT_EQ(dialog.selectedNameFilter().toStdString(), "Keypad USER Files (*.hex)");
    EXPECT_EQ(std::filesystem::path(dialog.directory().absolutePath().toStdString()),
              std::filesystem::path(request.initialFolder));
    EXPECT_EQ(dialog.defaultSuffix().toStdString(), "hex");
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
}

TEST_F(OpenDialogTest, ReturnsTheChosenFile) {
    const std::string path = request.initialFolder + "/pad.hex";
    test::writeBytes(path, "\"40\"\r\n");
    WhenModal([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(QString::fromStdString(path));
        static_cast<QDialog*>(dialog)->accept();
    });
    QtOpenFileChooser chooser;
    const std::optional<std::string> chosen = chooser.chooseFileToOpen(request);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(std::filesystem::path(*chosen), std::filesystem::path(path));
}

TEST_F(OpenDialogTest, CancelChoosesNothing) {
    WhenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QtOpenFileChooser chooser;
    EXPECT_FALSE(chooser.chooseFileToOpen(request).has_value());
}

} // namespace
} // namespace tarvo
