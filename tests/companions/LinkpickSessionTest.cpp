/*
 * Drives the port dialog and what follows it, from a button press to the stored settings and the
 * exit status. The serial line, its clock, the keypad and the message boxes are test doubles,
 * while the ini file is a real one in a temporary folder. A test first sets which ports exist and
 * how the keypad answers, then presses a button, and Finish turns the dialog's result into a
 * status. The checks read the ini bytes, the recorded boxes and the line's trace.
 */
#include "companions/linkpick/LinkpickSession.h"

#include "loader/serial/testing/ScriptedKeypad.h"
#include "loader/serial/testing/SerialDeviceMemory.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempFolder.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tarvo {
namespace {

const std::string kSection = "[Com Port Configuration]\r\n";

// Linkpick on an in-memory line with a scripted keypad.
class LinkpickSessionTest : public ::testing::Test {
  protected:
    void SetUp() override { keypad.Attach(line); }

    // Shows the dialog, picks the port and presses the button; then what the
    // program does after the dialog.
    int ChooseAndPress(int comPort, const char* button) {
        // The dialog is shown but not run modally, so the click is handled at once and its result
        // can be read on the next line. The list starts at COM1, so COM3 is index 2.
        TfrmPortParams& dialog = session.Dialog();
        dialog.show();
        dialog.findChild<QComboBox*>("cboxPort")->setCurrentIndex(comPort - 1);
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
        return session.Finish(dialog.result() == QDialog::Accepted);
    }

    // The order of these members matters: ini needs folder, line needs clock, and session takes
    // ini, line and prompter. Being last, session is also destroyed before what it was given.
    test::TempFolder folder;
    std::string ini = folder.file("TarvoLoad.ini");
    VirtualClock clock;
    SerialDeviceMemory line{clock};
    ScriptedKeypad keypad = ScriptedKeypad::Standard();
    test::ScriptedMessageBoxes prompter;
    LinkpickSession session{ini, line.TracingClock(), line.Factory(), prompter};
};

TEST_F(LinkpickSessionTest, OkIdentifiesTheKeypadAndStoresPortAndLetter) {
    // The existing DownloadDelay line must survive, with the new keys added after it.
    test::writeBytes(ini, kSection + "DownloadDelay=20\r\n");
    line.SetPorts({"COM3"});

    EXPECT_EQ(ChooseAndPress(3, "btnOK"), kLinkpickChosen);
    EXPECT_EQ(line.OpenName(), "") << "the port is closed again";
    EXPECT_NE(line.Trace().find("open COM3"), std::string::npos);
    EXPECT_EQ(test::readBytes(ini),
              kSection + "DownloadDelay=20\r\nComPort=3\r\nComType=u\r\nBaudRate=9600\r\n"
                         "DataBits=8\r\nStopBits=1\r\nParity=None\r\n");
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(LinkpickSessionTest, SilentKeypadStillStoresThePortAndSaysSo) {
    line.SetPorts({"COM5"});
    // With no replies left the keypad stays silent, so ComType is stored empty, yet the choice
    // still counts as made.
    keypad.replies.clear();

    EXPECT_EQ(ChooseAndPress(5, "btnOK"), kLinkpickChosen);
    EXPECT_EQ(test::readBytes(ini), kSection + "ComPort=5\r\nComType=\r\nBaudRate=9600\r\n"
                                               "DataBits=8\r\nStopBits=1\r\nParity=None\r\n");
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text,
              "No keypad answered on COM5.\nThe port is stored all the same.");
}

TEST_F(LinkpickSessionTest, PortThatWillNotOpenIsReported) {
    line.SetPorts({"COM1"});

    // The line has just COM1, so opening COM2 fails; the port is stored regardless, with an empty
    // letter.
    EXPECT_EQ(ChooseAndPress(2, "btnOK"), kLinkpickChosen);
    EXPECT_NE(test::readBytes(ini).find("ComPort=2\r\nComType=\r\n"), std::string::npos);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text,
              "Could not open COM2: No such file or directory\nThe port is stored all the same.");
}

TEST_F(LinkpickSessionTest, SearchFindsTheKeypadAndStoresIt) {
    line.SetPorts({"COM6"});
    // ChooseAndPress is not used because it would pick a port; here the search has to find COM6 by
    // itself.
    TfrmPortParams& dialog = session.Dialog();
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnSearch"), Qt::LeftButton);

    EXPECT_EQ(session.Finish(dialog.result() == QDialog::Accepted), kLinkpickChosen);
    EXPECT_NE(test::readBytes(ini).find("ComPort=6\r\nComType=u\r\n"), std::string::npos);
}

TEST_F(LinkpickSessionTest, APortThatCannotBeStoredIsReportedAsNotChosen) {
    TARVO_NEEDS_FILE_SIZE_LIMIT();
    const std::string before = kSection + "ComPort=2\r\n";
    test::writeBytes(ini, before);
    line.SetPorts({"COM3"});
    int status = 0;
    {
        // The limit of 16 is below the 26 characters of the section line alone, so the new
        // settings cannot be written. The block ends the limit before the checks run.
        const test::FileSizeLimit full(16);
        status = session.Finish(true);
    }
    // The dialog counted as accepted, but the status follows whether the port was stored.
    EXPECT_EQ(status, kLinkpickCancelled);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_TRUE(prompter.boxes[0].text.starts_with("The port could not be stored.\nUnable to "
                                                   "write to " +
                                                   ini))
        << prompter.boxes[0].text;
    // A failed write must leave the old content whole, neither cut short nor emptied.
    EXPECT_EQ(test::readBytes(ini), before);
}

TEST_F(LinkpickSessionTest, CancelLeavesTheFileAlone) {
    EXPECT_EQ(ChooseAndPress(3, "btnCancel"), kLinkpickCancelled);
    // Cancelling must not even create the file, nor send anything on the line.
    EXPECT_FALSE(std::filesystem::exists(ini));
    EXPECT_TRUE(line.Writes().empty());
}

} // namespace
} // namespace tarvo
