/*
 * Drives the port settings dialog through its widgets, with a real settings file in a temporary
 * folder, a serial line in memory and message boxes that are recorded instead of shown. A test
 * prepares the file and the ports, shows the dialog, which reads the file into the record and the
 * lists, and then clicks or presses keys. Afterwards it compares the lists, the record and the
 * file separately, because they may rightly differ: an unset port is 0 in the record but COM1 in
 * the list. A second fixture adds the window activation that keyboard tests need.
 */
#include "loader/settings/dialog/TfrmPortParams.h"

#include "loader/records/KeypadIdentification.h"
#include "loader/records/UserDataBuffer.h"
#include "loader/serial/KeypadProtocol.h"
#include "loader/serial/PortSettings.h"
#include "loader/serial/SerialPort.h"
#include "loader/serial/testing/ScriptedKeypad.h"
#include "loader/serial/testing/SerialDeviceMemory.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempFolder.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tarvo {
namespace {

const std::string kSection = "[Com Port Configuration]\r\n";

// The dialog on an in-memory serial line, with a settings file in a fresh
// folder. SetPorts on the line lists the ports that exist; the scripted keypad
// answers on every port, or on the one it is told.
class PortParamsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        keypad.Attach(line);
        // Takes the device names from the map below, so that the result does not depend on the
        // ports of the machine running the test. A port missing from the map has no device.
        dialog.setDeviceLookup([this](int comPort) -> std::optional<std::string> {
            const auto device = devices.find(comPort);
            if (device == devices.end())
                return std::nullopt;
            return device->second;
        });
    }
    void TearDown() override { dialog.hide(); }

    template <typename T> T* Find(const char* name) {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        // Names the missing widget in the test output. Null is still returned, as a function with
        // a result cannot use ASSERT.
        if (widget == nullptr)
            ADD_FAILURE() << "no " << name;
        return widget;
    }
    QComboBox* List(const char* name) { return Find<QComboBox>(name); }
    QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }

    // The texts the five lists show, "-" for no selection.
    std::vector<std::string> Shown() {
        // The texts come in the order port, speed, parity, data bits, stop bits. The record and
        // the file put parity last of these.
        std::vector<std::string> texts;
        for (const char* name :
             {"cboxPort", "cboxBaud", "cboxParity", "cboxDataBits", "cboxStopBits"}) {
            QComboBox* list = List(name);
            texts.push_back(list->currentIndex() < 0 ? "-" : list->currentText().toStdString());
        }
        return texts;
    }
    // Replaces the whole file, so keys from an earlier case do not linger.
    void WriteFile(const std::string& keys) { test::writeBytes(ini, kSection + keys); }
    std::string FileText() const { return test::readBytes(ini); }
    bool FileExists() const { return std::filesystem::exists(ini); }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, and later ones are given earlier ones. The dialog comes last because it works with
    // the record, the file path, the port, the protocol and the prompter.
    test::TempFolder folder;
    std::string ini = folder.file("TarvoLoad.ini");
    VirtualClock clock;
    SerialDeviceMemory line{clock};
    ScriptedKeypad keypad = ScriptedKeypad::Standard();
    PortSettings settings;
    KeypadIdentification identification;
    UserDataBuffer image;
    // Runs whenever the port layer takes a device, that is at every probe and open.
    std::function<void()> onDevice;
    // onDevice is looked up at each call, so a test can set it after the port has been built. It
    // runs before the device is handed out, that is, in the middle of the dialog's search.
    SerialPort port{settings, line.TracingClock(), [this] {
                        if (onDevice)
                            onDevice();
                        return line.Factory()();
                    }};
    KeypadProtocol protocol{port, identification, image};
    test::ScriptedMessageBoxes prompter;
    // Only COM3 has a device; the label calls other ports not present.
    std::map<int, std::string> devices{{3, "/dev/ttyUSB0"}};
    TfrmPortParams dialog{settings, identification, ini, port, protocol, prompter};
};

TEST_F(PortParamsTest, ControlsCarryTheirCaptionsAndHints) {
    EXPECT_EQ(dialog.objectName(), "frmPortParams");
    EXPECT_EQ(dialog.windowTitle(), "Wirefeed Port Parameters");
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(362, 262));
    // Equal limits mean that the user cannot resize the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(Qt::white));

    EXPECT_EQ(Find<QGroupBox>("GroupBox1")->title(), " Auto-Detect ");
    EXPECT_EQ(Find<QGroupBox>("gboxPortParams")->title(), " RS-232 / Virtual Serial ");
    EXPECT_EQ(Button("btnSearch")->parent(), Find<QGroupBox>("GroupBox1"));
    EXPECT_FALSE(Button("btnSearch")->icon().isNull());

    struct ButtonCase {
        const char* name;
        const char* text;
        const char* hint;
    };
    // The ampersand in a caption marks the access key, so &OK is shown as OK and answers to Alt+O.
    for (const ButtonCase& b : {ButtonCase{"btnSearch", "Search", "Locates a connected Ostrel"},
                                ButtonCase{"btnDefaults", "&Defaults", "Set to COM1 9600 8N1"},
                                ButtonCase{"btnOK", "&OK", "Accept settings and Ping Ostrel"},
                                ButtonCase{"btnCancel", "&Cancel", ""}}) {
        EXPECT_EQ(Button(b.name)->text(), b.text) << b.name;
        EXPECT_EQ(Button(b.name)->toolTip(), b.hint) << b.name;
    }

    struct ListCase {
        const char* label;
        const char* caption;
        const char* list;
        QStringList items;
    };
    QStringList ports;
    for (int n = 1; n <= 16; ++n)
        ports << QStringLiteral("COM%1").arg(n);
    // The order of the items matters as much as their texts, because selections are stored by
    // position. Position 3 of the speeds has to be 9600 and position 4 has to be 19200.
    const ListCase lists[] = {
        {"lblPort", "Port:", "cboxPort", ports},
        {"lblBaud",
         "Baud Rate:",
         "cboxBaud",
         {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}},
        {"lblParity", "Parity:", "cboxParity", {"None", "Odd", "Even", "Mark", "Space"}},
        {"lblDataBits", "No. Data Bits:", "cboxDataBits", {"7", "8"}},
        {"lblStopBits", "No. Stop Bits:", "cboxStopBits", {"1", "2"}},
    };
    for (const ListCase& l : lists) {
        EXPECT_EQ(Find<QLabel>(l.label)->text(), l.caption);
        QComboBox* list = List(l.list);
        EXPECT_EQ(list->parent(), Find<QGroupBox>("gboxPortParams")) << l.list;
        // A list that cannot be edited keeps the user to the values offered.
        EXPECT_FALSE(list->isEditable()) << l.list;
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        EXPECT_EQ(items, l.items) << l.list;
    }
}

// Follows Qt's focus chain, which is a ring through the widgets of the window, from OK until it
// comes round to OK again.
TEST_F(PortParamsTest, TabOrderRunsFromOkThroughTheListsToSearch) {
    dialog.show();
    std::vector<std::string> order;
    QWidget* widget = Button("btnOK");
    do {
        // The chain also holds widgets that Tab passes over, such as labels and group boxes. They
        // are left out of the order but still have to be walked through.
        if (widget->focusPolicy() & Qt::TabFocus)
            order.push_back(widget->objectName().toStdString());
        widget = widget->nextInFocusChain();
    } while (widget != Button("btnOK") && order.size() < 20);

    EXPECT_EQ(order, (std::vector<std::string>{"btnOK", "cboxPort", "cboxBaud", "cboxParity",
                                               "cboxDataBits", "cboxStopBits", "btnDefaults",
                                               "btnCancel", "btnSearch"}));
}

TEST_F(PortParamsTest, ShowingWithoutAFileShowsTheDefaultsWithThePortNotSet) {
    // Values other than the defaults, so that the showing must really reset the record when there
    // is no file.
    settings = {7, 1200, 7, kTwoStopBits, kParityOdd, 0};
    dialog.show();

    EXPECT_EQ(Shown(), (std::vector<std::string>{"COM1", "9600", "None", "8", "1"}));
    EXPECT_EQ(settings.ComPort, 0) << "the record holds the file's value, not the list's";
    EXPECT_EQ(settings.BaudRate, 9600);
    EXPECT_FALSE(FileExists()) << "showing writes nothing";
}

TEST_F(PortParamsTest, ShowingReadsTheFileEveryTime) {
    struct Case {
        const char* keys;
        std::vector<std::string> shown;
        int comPort; // in the record afterwards
    };
    // Port 300 is corrected to 1 and shows as COM1. Ports 17 and 255 are valid in the file but lie
    // beyond the list's 16 items, so nothing is selected while the record keeps the number.
    const Case cases[] = {
        {"ComPort=300\r\n", {"COM1", "9600", "None", "8", "1"}, 1},
        {"ComPort=17\r\n", {"-", "9600", "None", "8", "1"}, 17},
        {"ComPort=255\r\nBaudRate=14400\r\n", {"-", "9600", "None", "8", "1"}, 255},
        {"ComPort=16\r\nBaudRate=57600\r\nDataBits=5\r\nStopBits=2\r\nParity=even\r\n",
         {"COM16", "57600", "Even", "7", "2"},
         16},
    };
    for (const Case& c : cases) {
        WriteFile(c.keys);
        dialog.show();
        EXPECT_EQ(Shown(), c.shown) << c.keys;
        EXPECT_EQ(settings.ComPort, c.comPort) << c.keys;
        // The dialog must be hidden between cases, because show() on a visible dialog does nothing
        // and the next file would not be read.
        dialog.hide();
    }
}

TEST_F(PortParamsTest, LabelBesideThePortListNamesItsDevice) {
    WriteFile("ComPort=3\r\n");
    dialog.show();
    QLabel* device = Find<QLabel>("lblPortDevice");
    EXPECT_EQ(device->text(), "/dev/ttyUSB0");

    // Position 3 is COM4, which has no entry in the device map.
    List("cboxPort")->setCurrentIndex(3);
    EXPECT_EQ(device->text(), "(not present)");

    // With no port selected the label is empty, which is not the same as a port whose device is
    // missing.
    List("cboxPort")->setCurrentIndex(-1);
    EXPECT_EQ(device->text(), "");
}

#ifndef _WIN32
TEST_F(PortParamsTest, DeviceLabelFollowsThePortLinksOfTheSettingsFolder) {
    std::filesystem::create_directory(folder.file("ports"));
    std::filesystem::create_symlink("/dev/pts/7", folder.file("ports/COM2"));
    // A second dialog, since the fixture's has its device lookup replaced in SetUp. This one uses
    // its own lookup, which finds the ports folder beside the settings file. The link's target
    // need not exist, as the label shows where the link points.
    TfrmPortParams own(settings, identification, ini, port, protocol, prompter);
    WriteFile("ComPort=2\r\n");
    own.show();
    EXPECT_EQ(own.findChild<QLabel*>("lblPortDevice")->text(), "/dev/pts/7");
}
#endif

TEST_F(PortParamsTest, DefaultsSelectCom1At9600WithoutStoringAnything) {
    // Each value differs from the default, so the button has to change all five lists.
    const std::string before =
        kSection + "ComPort=5\r\nBaudRate=19200\r\nDataBits=7\r\nStopBits=2\r\nParity=Odd\r\n";
    test::writeBytes(ini, before);
    dialog.show();
    ASSERT_EQ(Shown(), (std::vector<std::string>{"COM5", "19200", "Odd", "7", "2"}));

    Click("btnDefaults");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"COM1", "9600", "None", "8", "1"}));
    // The button changes the lists alone. The record keeps port 5 from the showing, and the file
    // keeps its bytes.
    EXPECT_EQ(settings.ComPort, 5);
    EXPECT_EQ(FileText(), before);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PortParamsTest, OkStoresTheSelectionsAndWritesThePortKeysInOrder) {
    WriteFile("DownloadDelay=20\r\n");
    // The letter for ComType comes from the identification and not from a control, so it must be
    // set before OK is pressed.
    identification.ConnType = 'u';
    dialog.show();
    // The positions select COM3, 19200, Even, 7 data bits and 2 stop bits.
    List("cboxPort")->setCurrentIndex(2);
    List("cboxBaud")->setCurrentIndex(4);
    List("cboxParity")->setCurrentIndex(2);
    List("cboxDataBits")->setCurrentIndex(0);
    List("cboxStopBits")->setCurrentIndex(1);
    Click("btnOK");

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(settings.ComPort, 3);
    EXPECT_EQ(settings.BaudRate, 19200);
    EXPECT_EQ(settings.Parity, kParityEven);
    EXPECT_EQ(settings.DataBits, 7);
    EXPECT_EQ(settings.StopBits, kTwoStopBits);
    EXPECT_EQ(settings.DownloadDelay, 20);
    // The DownloadDelay line was there first and stays first; the missing keys are added after it.
    EXPECT_EQ(FileText(), kSection +
                              "DownloadDelay=20\r\nComPort=3\r\nComType=u\r\n"
                              "BaudRate=19200\r\nDataBits=7\r\nStopBits=2\r\nParity=Even\r\n");
    EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(PortParamsTest, OkWithoutAFileWritesTheShownDefaults) {
    dialog.show();
    Click("btnOK");
    // The record held port 0 after the showing, but the list showed COM1, and OK stores what the
    // lists show. ComType is empty as no keypad has been identified.
    EXPECT_EQ(FileText(), kSection + "ComPort=1\r\nComType=\r\nBaudRate=9600\r\nDataBits=8\r\n"
                                     "StopBits=1\r\nParity=None\r\n");
}

TEST_F(PortParamsTest, OkWithoutASelectedPortStoresPortZero) {
    WriteFile("ComPort=20\r\n");
    dialog.show();
    ASSERT_EQ(List("cboxPort")->currentIndex(), -1);
    Click("btnOK");

    // The 20 read from the file is not kept: no item stands for it, and OK writes port 0 over it.
    EXPECT_EQ(settings.ComPort, 0);
    EXPECT_NE(FileText().find("ComPort=0\r\n"), std::string::npos);
}

TEST_F(PortParamsTest, CancelWritesNothing) {
    const std::string before = kSection + "ComPort=5\r\nParity=Odd\r\n";
    test::writeBytes(ini, before);
    dialog.show();
    List("cboxPort")->setCurrentIndex(9);
    List("cboxParity")->setCurrentIndex(0);
    Click("btnCancel");

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(FileText(), before);
    // The record still holds what the showing read from the file. Changing a list does not touch
    // it.
    EXPECT_EQ(settings.ComPort, 5);
    EXPECT_EQ(settings.Parity, kParityOdd);
}

TEST_F(PortParamsTest, SearchShowsItIsBusyWhileItRuns) {
    line.SetPorts({"COM2"});
    dialog.show();
    bool looked = false;
    // The click does not return until the search is over, so the busy state can only be seen from
    // inside, when the port layer asks for a device. The checks are made at the first such call.
    onDevice = [&] {
        if (looked)
            return;
        looked = true;
        EXPECT_EQ(Button("btnSearch")->text(), "Searching...");
        for (const char* name : {"btnSearch", "btnOK", "btnCancel", "btnDefaults", "cboxPort",
                                 "cboxBaud", "cboxParity", "cboxDataBits", "cboxStopBits"})
            EXPECT_FALSE(dialog.findChild<QWidget*>(name)->isEnabled()) << name;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    };
    Click("btnSearch");
    // Without this the test would pass even if the search never asked for a device and none of the
    // checks above had run.
    EXPECT_TRUE(looked);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PortParamsTest, SearchThatFindsAKeypadWritesTheFileAndCloses) {
    WriteFile("ComPort=9\r\nBaudRate=19200\r\nDataBits=7\r\nStopBits=2\r\nParity=Odd\r\n"
              "DownloadDelay=5\r\n");
    // The keypad answers on both ports, so COM4, the lower one, must be taken.
    line.SetPorts({"COM4", "COM7"});
    dialog.show();
    Click("btnSearch");

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(prompter.boxes.empty());
    // The five keys already there change in their places, the delay stays, and ComType is added at
    // the end because the old file lacked it.
    EXPECT_EQ(FileText(), kSection + "ComPort=4\r\nBaudRate=9600\r\nDataBits=8\r\nStopBits=1\r\n"
                                     "Parity=None\r\nDownloadDelay=5\r\nComType=u\r\n");
    EXPECT_EQ(settings.ComPort, 4);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"COM9", "19200", "Odd", "7", "2"}))
        << "the lists are not updated to the found values";
    EXPECT_EQ(Button("btnSearch")->text(), "Search");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Every identification reads the port from the file: settings that did not
// reach it are reported, and the dialog stays open with them.
TEST_F(PortParamsTest, SettingsThatCannotBeStoredAreReportedAndTheDialogStaysOpen) {
    TARVO_NEEDS_FILE_SIZE_LIMIT();
    const std::string before = kSection + "ComPort=9\r\nDownloadDelay=5\r\n";
    test::writeBytes(ini, before);
    line.SetPorts({"COM4"});
    dialog.show();

    // Both buttons end in a write of the file. The search does so because the keypad answers on
    // COM4.
    for (const char* button : {"btnOK", "btnSearch"}) {
        prompter.boxes.clear();
        {
            // The limit covers the click only. It is gone before the file is read back and the
            // checks print anything.
            const test::FileSizeLimit full(16);
            Click(button);
        }
        EXPECT_TRUE(dialog.isVisible()) << button;
        ASSERT_EQ(prompter.boxes.size(), 1u) << button;
        EXPECT_EQ(prompter.boxes[0].caption, "TarvoLoad: Port Settings Not Saved");
        EXPECT_TRUE(prompter.boxes[0].text.starts_with(
            "The port settings could not be saved.\nUnable to write to " + ini + ": "))
            << prompter.boxes[0].text;
        EXPECT_EQ(FileText(), before) << button;
    }
    // The last button tried was the search, which disables the controls while it runs. They must
    // be usable again after the failed save.
    EXPECT_TRUE(Button("btnOK")->isEnabled());
}

TEST_F(PortParamsTest, SearchThatFindsNothingSaysSoAndKeepsTheDialogOpen) {
    const std::string before = kSection + "ComPort=9\r\nBaudRate=19200\r\nParity=Odd\r\n";
    test::writeBytes(ini, before);
    line.SetPorts({"COM2", "COM5"});
    keypad.replies.clear(); // the ports exist, but no keypad answers
    dialog.show();
    Click("btnSearch");

    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Could not locate Keypad on COM1 through COM16.");
    EXPECT_EQ(prompter.boxes[0].caption, "TarvoLoad Search Failed");
    // A note: no icon, the OK button only.
    EXPECT_EQ(prompter.boxes[0].icon, MessageIcon::None);
    EXPECT_EQ(prompter.boxes[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(FileText(), before);
    // Port 0 in the record means that no port was found, although the list still selects COM9.
    // Pressing OK brings the two together again.
    EXPECT_EQ(settings.ComPort, 0);
    EXPECT_EQ(settings.BaudRate, 19200) << "the rest of the record is restored";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"COM9", "19200", "Odd", "8", "1"}));
    EXPECT_EQ(Button("btnSearch")->text(), "Search");
    for (const char* name : {"btnSearch", "btnOK", "btnCancel", "btnDefaults", "cboxPort"})
        EXPECT_TRUE(dialog.findChild<QWidget*>(name)->isEnabled()) << name;
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // OK afterwards stores the selected port again.
    Click("btnOK");
    EXPECT_EQ(settings.ComPort, 9);
}

// The dialog as a screen reader and the keyboard find it.

// The labels' relation names each list (a closed list's own name is its item
// on some platforms, its label on others); the buttons are named by their
// captions.
TEST_F(PortParamsTest, ListsAreLabelledByTheLabelsAboveThem) {
    dialog.show();
    const std::pair<const char*, const char*> lists[] = {
        {"cboxPort", "lblPort"},         {"cboxBaud", "lblBaud"},
        {"cboxParity", "lblParity"},     {"cboxDataBits", "lblDataBits"},
        {"cboxStopBits", "lblStopBits"},
    };
    for (const auto& [list, label] : lists) {
        SCOPED_TRACE(list);
        // Asks Qt for the object that it offers to assistive tools, so the test sees what a screen
        // reader would be given.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(List(list));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::ComboBox);
        // Its own label first, then the group it lies in.
        const auto labels = accessible->relations(QAccessible::Label);
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.front().first->object()->objectName().toStdString(), label);
        EXPECT_TRUE(accessible->state().focusable);
    }
    const std::pair<const char*, const char*> buttons[] = {
        {"btnOK", "OK"},
        {"btnCancel", "Cancel"},
        {"btnDefaults", "Defaults"},
        {"btnSearch", "Search"},
    };
    // The name is read out without the ampersand of the caption: "&Cancel" becomes "Cancel".
    for (const auto& [button, name] : buttons) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Button(button));
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), name) << button;
        EXPECT_EQ(accessible->role(), QAccessible::Button) << button;
    }
}

class PortParamsKeyboardTest : public PortParamsTest {
  protected:
    // Keyboard focus belongs to the active window, and becoming active can take a moment after
    // show(). Without the wait, the focus checks and key presses could come too early.
    void ShowActive() {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    static std::string FocusName() {
        QWidget* focus = QApplication::focusWidget();
        // Gives a readable word when nothing has the focus, so a comparison fails with a message
        // instead of a crash.
        return focus == nullptr ? "(none)" : focus->objectName().toStdString();
    }
    static void Press(Qt::Key key) {
        // Looks up the focus at each key, because the key before may have moved it, as Tab does.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }
};

// Every showing starts on the port list, wherever the focus was left.
TEST_F(PortParamsKeyboardTest, EachShowingStartsOnThePortList) {
    ShowActive();
    EXPECT_EQ(FocusName(), "cboxPort");
    // Moves the focus away from the port list, so the second showing has to bring it back.
    Button("btnCancel")->setFocus();
    dialog.hide();
    ShowActive();
    EXPECT_EQ(FocusName(), "cboxPort");
}

// Arrows choose in the lists, Tab moves on, Enter takes OK and Escape cancels.
TEST_F(PortParamsKeyboardTest, ChoosesAndClosesFromTheKeyboard) {
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;
        QDialog::DialogCode result;
        const char* file; // the settings file afterwards; empty when not written
    };
    // Each case starts on the port list with COM2 selected. Down gives COM3; Tab then Up moves to
    // the speeds and goes from 9600 to 4800. Qt has separate codes for the main Enter key
    // (Key_Return) and the one on the number pad (Key_Enter), and both must take OK.
    const Case cases[] = {
        {"Down then Enter",
         {Qt::Key_Down, Qt::Key_Return},
         QDialog::Accepted,
         "ComPort=3\r\nComType=\r\nBaudRate=9600\r\nDataBits=8\r\nStopBits=1\r\n"
         "Parity=None\r\n"},
        {"Tab to the baud list, Up, keypad Enter",
         {Qt::Key_Tab, Qt::Key_Up, Qt::Key_Enter},
         QDialog::Accepted,
         "ComPort=2\r\nComType=\r\nBaudRate=4800\r\nDataBits=8\r\nStopBits=1\r\n"
         "Parity=None\r\n"},
        {"Down then Escape", {Qt::Key_Down, Qt::Key_Escape}, QDialog::Rejected, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(ini);
        // Goes back to a file with one key, as OK in the case before left all six in it.
        WriteFile("ComPort=2\r\n");
        const std::string before = FileText();
        ShowActive();
        for (Qt::Key key : c.keys)
            Press(key);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.result);
        // An empty text in the table means that the file must be exactly as it was before the
        // dialog was shown.
        EXPECT_EQ(FileText(), *c.file == '\0' ? before : kSection + c.file);
    }
}

} // namespace
} // namespace tarvo
