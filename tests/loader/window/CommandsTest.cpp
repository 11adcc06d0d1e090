// The handlers run the session's commands: the open dialog, the keypad boxes
// after a ping, the busy tool bar, the port settings dialog, the start-up timer
// and the message boxes.

#include "tests/loader/window/LoaderWindowFixture.h"

#include "loader/settings/dialog/TfrmPortParams.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>

namespace tarvo::test {
namespace {

// Drives the window's handlers through clicks, menu triggers and FormCreate, then checks what each
// command leaves behind: box texts, log lines, the dialogs and message boxes asked for, and how
// often the serial line was opened. Answers for dialogs and boxes are scripted before the command
// that asks for them. The clock's onPause hook lets a test look at or click the window in the
// middle of a command. Tests of the start-up timer run the event loop until startupFinished
// arrives, for at most this many milliseconds.
constexpr int kWaitMs = 10000;

using CommandsTest = WindowTest;

TEST_F(CommandsTest, OpenAsksWithTheFiltersTitleAndMacroFilesFolder) {
    window().FormCreate({});
    click("btnOpen");

    // Fatal on purpose: front() below needs an element.
    ASSERT_EQ(chooser_.shown.size(), 1u);
    const FileDialogRequest& request = chooser_.shown.front().request;
    EXPECT_EQ(request.title, "Open Ostrel Data File");
    EXPECT_EQ(request.filters,
              (std::vector<FileFilter>{{"All keypad files (*.hex *.upg)", "*.hex *.upg"},
                                       {"Keypad USER Files (*.hex)", "*.hex"},
                                       {"Firmware Upgrade (*.upg)", "*.upg"}}));
    // The index counts from 1, so it picks the first filter, "*.hex *.upg".
    EXPECT_EQ(request.filterIndex, 1) << "both kinds shown at first";
    EXPECT_EQ(request.folder, macroFilesFolder());
    EXPECT_TRUE(std::filesystem::is_directory(request.folder));
    // No answer was scripted, so the dialog counts as cancelled and the log says so.
    EXPECT_EQ(log(), "Open data file:\n...Cancelled.");
}

TEST_F(CommandsTest, OpenShowsTheChosenFile) {
    // Three keys go into the file, and the log line below must count the same three.
    const std::string path = files_.write("pad.hex", HexText(UserImage(3)));
    chooser_.answers = {path};
    click("btnOpen");

    EXPECT_EQ(find<QPlainTextEdit>("memoFileName")->toPlainText().toStdString(), path);
    EXPECT_EQ(text("edFileType"), "User Custom Key Definitions (.HEX)");
    EXPECT_EQ(log(), "Open data file:\n...File read successfully (3 keys).");
}

TEST_F(CommandsTest, PingFillsEachKeypadBox) {
    // The number is the COM port the ping reads back: 3 shows as COM3 in edComPort.
    writeSettings(3);
    menuItem("mnuPingOstrel")->trigger();

    EXPECT_EQ(text("edComPort"), "Port = COM3  (9600 baud)");
    EXPECT_EQ(text("edComPort2"), "Connection type = Virtual COM");
    // The keypad's texts with their blanks, as it sent them.
    EXPECT_EQ(text("edVersion1"), "Tarvo24 v4.10       (20240611)");
    EXPECT_EQ(text("edFirmware"), "41");
    EXPECT_EQ(text("edVersion2"), "TV-24 Keypad    ");
    EXPECT_EQ(text("edBootloader"), "Installed");
    EXPECT_EQ(text("edNV"), "Programmed");
    // Only the end is compared, as the ping logs its reading of the settings ahead of these lines.
    EXPECT_TRUE(log().ends_with("\nChecking for Keypad on COM port:"
                                "\n Serial: Contacting device. SUCCESS."
                                "\n Serial: Getting version information. SUCCESS."))
        << log();
}

// What the window looked like at one pause of a running command.
struct BusyLook {
    bool toolBar;
    bool portSettings;
    bool ping;
    // What close() returned: false when the window refused to close.
    bool closes;

    // Lets EXPECT_EQ compare all four flags at once.
    bool operator==(const BusyLook&) const = default;
};

TEST_F(CommandsTest, ACommandDisablesTheToolBarAndMenuWhileItRuns) {
    writeSettings(3);
    auto* toolBar = find<QToolBar>("ToolBar1");
    QAction* portSettings = menuItem("mnuPortSettings");
    QAction* ping = menuItem("mnuPingOstrel");
    std::vector<BusyLook> looks;
    // The hook runs inside the ping, at each pause, and holds references to this test's locals.
    clock_.onPause = [&] {
        // Braces evaluate from left to right, so the three enabled flags are read before the close
        // is tried.
        looks.push_back(
            {toolBar->isEnabled(), portSettings->isEnabled(), ping->isEnabled(), window().close()});
        // A click now reaches nothing.
        QTest::mouseClick(button("btnOpen"), Qt::LeftButton);
    };

    ping->trigger();
    // Cleared before the test's locals go away, since the lambda refers to them.
    clock_.onPause = nullptr;

    // Without a pause the loop below would check nothing and still pass.
    ASSERT_FALSE(looks.empty()) << "the identification made no pause";
    for (const BusyLook& look : looks)
        EXPECT_EQ(look, (BusyLook{false, false, false, false}));
    EXPECT_TRUE(chooser_.shown.empty()) << "Open ran during the ping";
    EXPECT_TRUE(window().isVisible());
    // The command must also give back what it disabled, or the window would stay unusable after
    // the first ping.
    EXPECT_TRUE(toolBar->isEnabled());
    EXPECT_TRUE(portSettings->isEnabled());
    EXPECT_TRUE(ping->isEnabled());
}

// Clicks posted to the event queue while a command runs, as the window system
// delivers a user's clicks: they reach the window only once the command lets
// its events run, and must not start commands then.
void PostClick(QWidget* target) {
    // The centre of the widget's own rectangle, so press and release both land on the button and
    // make a click.
    const QPointF at = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(at);
    // The event queue takes ownership of a posted event and deletes it, hence the plain new.
    QCoreApplication::postEvent(target,
                                new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    // The left button caused the release but is no longer held, so the set of held buttons is
    // empty.
    QCoreApplication::postEvent(target,
                                new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

TEST_F(CommandsTest, ClicksMadeDuringACommandAreDroppedNotReplayed) {
    writeSettings(3);
    chooser_.answers = {files_.write("pad.hex", HexText(UserImage(48)))};
    click("btnOpen");
    menuItem("mnuPingOstrel")->trigger();
    // Taken after the ping, so the counts below measure only what the download and later clicks
    // open.
    const int opens = line_.OpenCount();

    // Limits the posted clicks to the first download. The second one below pauses under the same
    // hook and must not be flooded too.
    bool downloading = true;
    int pauses = 0;
    clock_.onPause = [&] {
        if (!downloading)
            return;
        ++pauses;
        // Each button would leave its own trace if its click got through: another opening of the
        // line, a message box or a closed window.
        for (const char* name : {"btnDownload", "btnEraseNv", "btnReboot", "btnExit"})
            PostClick(button(name));
    };
    click("btnDownload");
    downloading = false;
    // Gives clicks that were merely held back the chance to arrive. They would start their
    // commands here, after the download has ended.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();

    // Proves that clicks were really posted; otherwise the checks below would hold trivially.
    ASSERT_GT(pauses, 0);
    EXPECT_EQ(line_.OpenCount(), opens + 1) << "one download, nothing after it";
    // The streamed front() is evaluated only when the check fails, that is, when there is a box to
    // show.
    EXPECT_TRUE(prompter_.boxes.empty()) << prompter_.boxes.front();
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(log().ends_with("...USER Download SUCCESS!\n\n"
                                "Click \"Port Setup->Ping Keypad\" to refresh data fields."))
        << log();

    // A click after the command has ended works as ever.
    PostClick(button("btnDownload"));
    // Delivers press and release at once, and the download runs within this call, so the count can
    // be checked right after.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(line_.OpenCount(), opens + 2);
    clock_.onPause = nullptr;
}

TEST_F(CommandsTest, PortSettingsOkStoresThePortAndPings) {
    writeSettings(3);
    window().CreatePortParams();
    // A marker: the log must later start with the settings lines, which shows that it was emptied
    // first.
    window().appendLog("before");
    // Set up before the trigger, which does not return until the modal dialog is closed.
    whenModal([](QWidget* dialog) {
        ASSERT_EQ(dialog->objectName().toStdString(), "frmPortParams");
        // Index 4 is COM5, as the log and edComPort confirm below, while the settings written
        // above said COM3.
        dialog->findChild<QComboBox*>(QStringLiteral("cboxPort"))->setCurrentIndex(4);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    menuItem("mnuPortSettings")->trigger();

    EXPECT_FALSE(window().PortParams()->isVisible());
    EXPECT_TRUE(log().starts_with("\nReading TarvoLoad.ini:\n INI   : Found port setting (COM5"))
        << log();
    EXPECT_EQ(text("edComPort"), "Port = COM5  (9600 baud)");
    // The single opening belongs to the ping that follows OK.
    EXPECT_EQ(line_.OpenCount(), 1);
}

TEST_F(CommandsTest, PortSettingsCancelDoesNothingMore) {
    writeSettings(3);
    window().appendLog("before");
    whenModal([](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnCancel")),
                          Qt::LeftButton);
    });
    menuItem("mnuPortSettings")->trigger();

    ASSERT_NE(window().PortParams(), nullptr) << "the dialog is made when first needed";
    // The marker is still alone in the log, so neither a reading of the settings nor a ping has
    // begun.
    EXPECT_EQ(log(), "before");
    EXPECT_EQ(line_.OpenCount(), 0);
}

TEST_F(CommandsTest, StartupTimerRunsThePingOnce) {
    writeSettings(3);
    window().FormCreate({});
    auto* timer = find<QTimer>("TimerStartup");
    EXPECT_TRUE(timer->isActive());
    bool finished = false;
    // Connected before the event loop runs, so the signal cannot be missed.
    QObject::connect(&window(), &TfrmMain::startupFinished, [&finished] { finished = true; });

    ASSERT_TRUE(QTest::qWaitFor([&finished] { return finished; }, kWaitMs));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(line_.OpenCount(), 1);
    EXPECT_TRUE(log().starts_with("\nReading TarvoLoad.ini:")) << log();
    EXPECT_EQ(text("edComPort2"), "Connection type = Virtual COM");

    // A second timer event finds nothing left to do.
    window().TimerStartupTimer();
    // Still one opening, although the handler was called directly.
    EXPECT_EQ(line_.OpenCount(), 1);
    EXPECT_TRUE(window().isVisible());
}

TEST_F(CommandsTest, FileOfAnotherTypeStartsNoTimer) {
    window().FormCreate({files_.write("pad.ckd", "")});
    // The type is refused within FormCreate itself, so timer and log can be checked without
    // waiting.
    EXPECT_FALSE(find<QTimer>("TimerStartup")->isActive());
    EXPECT_EQ(log(), "Open data file (from command line):"
                     "\n... ERROR: INVALID FILE TYPE! *** Use HEX, UPG or CKD ***\n");
}

// The download of a file from the command line: the window closes after a
// success only when the log holds nothing the user must still read.
struct CommandLineDownloadCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // Keys in the file. The keypad takes 24; both 48 and 20 bring a warning that keeps the window
    // open.
    int keys;
    bool keypadAnswers;
    bool succeeds;
    // True only for a success without a warning: 20 keys download successfully, yet the window
    // stays.
    bool closes;
    // Lines the log holds when the window has settled, in this order.
    std::vector<std::string> lines;
};

const CommandLineDownloadCase kCommandLineDownloads[] = {
    {"FullImage", 24, true, true, true, {"\nDownloading USER HEX file:", "USER Download SUCCESS!"}},
    {"MoreKeysThanTheKeypadTakes",
     48,
     true,
     true,
     false,
     {"\nIMPORTANT: Keypad will only accept first 24 keys of file!",
      "\nDownloading USER HEX file:", "USER Download SUCCESS!"}},
    {"CutImage",
     20,
     true,
     true,
     false,
     {"\nIMPORTANT: the file holds 20 keys; it may be cut.",
      "\nDownloading USER HEX file:", "USER Download SUCCESS!"}},
    // The identification's lines say why the download failed.
    {"NoKeypad",
     24,
     false,
     false,
     false,
     {"Open data file (from command line):", "\nReading TarvoLoad.ini:",
      " Serial: Contacting device. Failed.", "\nDownloading USER HEX file:"}},
};

class CommandLineDownloadTest : public WindowTest,
                                public ::testing::WithParamInterface<CommandLineDownloadCase> {};

// FormCreate gets the file as if from the command line and the start-up timer does the rest, so
// the test waits for startupFinished, lets a requested close happen, and only then looks at
// window, keypad and log.
TEST_P(CommandLineDownloadTest, ClosesOnlyAfterASuccessWithoutWarnings) {
    const CommandLineDownloadCase& c = GetParam();
    writeSettings(3);
    if (!c.keypadAnswers)
        keypad_.port = "a port nobody uses"; // silent on the settings' port
    const Bytes image = UserImage(c.keys);
    bool finished = false;
    QObject::connect(&window(), &TfrmMain::startupFinished, [&finished] { finished = true; });
    // The extension is in capitals, so the cases also show that its case does not matter.
    window().FormCreate({files_.write("pad.HEX", HexText(image))});
    ASSERT_TRUE(QTest::qWaitFor([&finished] { return finished; }, kWaitMs));
    // A close the download asked for comes with the next turn of the event loop.
    bool settled = false;
    QTimer::singleShot(0, [&settled] { settled = true; });
    ASSERT_TRUE(QTest::qWaitFor([&settled] { return settled; }, kWaitMs));

    EXPECT_EQ(window().isVisible(), !c.closes) << log();
    EXPECT_EQ(window().Session().DownloadDone(), c.succeeds);
    if (c.succeeds) {
        // Guards std::equal, which would read past the end of a shorter keypad image. The whole
        // file is compared, even when it holds 48 keys.
        ASSERT_GE(keypad_.image.size(), image.size());
        EXPECT_TRUE(std::equal(image.begin(), image.end(), keypad_.image.begin()));
        // The bar ends at 10 for 20, 24 and 48 keys alike.
        EXPECT_EQ(find<QProgressBar>("ProgressBar1")->value(), 10);
    }
    const std::string shown = log();
    std::size_t from = 0;
    for (const std::string& line : c.lines) {
        const std::size_t at = shown.find(line, from);
        ASSERT_NE(at, std::string::npos) << "no \"" << line << "\" in order in:\n" << shown;
        // The next search starts behind this match, so the lines must appear in order and cannot
        // share text; other lines may lie between them.
        from = at + line.size();
    }
}

// Gives names such as
// CommandsTest/CommandLineDownloadTest.ClosesOnlyAfterASuccessWithoutWarnings/CutImage.
INSTANTIATE_TEST_SUITE_P(CommandsTest, CommandLineDownloadTest,
                         ::testing::ValuesIn(kCommandLineDownloads),
                         [](const auto& info) { return std::string(info.param.name); });

// A button whose command refuses to work without a file or keypad shows its box.
struct RefusalCase {
    // The button's object name, also used as the end of the test's name.
    const char* button;
    const char* caption;
};

const RefusalCase kRefusals[] = {
    {"btnDownload", "Keypad Download"},
    {"btnReboot", "TarvoLoad: Reboot Settings Note"},
    {"btnEraseNv", "TarvoLoad: Erase Settings Note"},
};

class RefusalTest : public WindowTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ShowsItsMessageBox) {
    // Nothing was opened or pinged before, which is the state each of these commands refuses.
    click(GetParam().button);
    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0].caption, GetParam().caption);
    EXPECT_EQ(prompter_.boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(prompter_.boxes[0].buttons, MessageButtons::Ok);
}

INSTANTIATE_TEST_SUITE_P(Window, RefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(CommandsTest, EraseAsksFirstAndCancelLeavesTheKeypadAlone) {
    writeSettings(3);
    // Identifies the keypad first; without that the button shows the refusal box of kRefusals
    // instead of the question.
    menuItem("mnuPingOstrel")->trigger();
    const int opens = line_.OpenCount();
    prompter_.answers = {MessageAnswer::Cancel};
    click("btnEraseNv");

    ASSERT_EQ(prompter_.boxes.size(), 1u);
    EXPECT_EQ(prompter_.boxes[0], (ShownBox{"Erase USER Memory/Settings?", "Confirm Keypad Erase",
                                            MessageIcon::Warning, MessageButtons::OkCancel}));
    // An unchanged count means that the line was not even opened after Cancel.
    EXPECT_EQ(line_.OpenCount(), opens);
}

TEST_F(CommandsTest, ExitClosesTheWindow) {
    click("btnExit");
    // Waits, so the close may also come with a later turn of the event loop.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window().isVisible(); }, kWaitMs));
}

} // namespace
} // namespace tarvo::test
