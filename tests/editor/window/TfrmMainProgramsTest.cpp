// The main window's commands that reach outside the editor: Download, Test,
// Set Port, Properties, Help, Key Labels and About, and the port panel, with
// program starts and documents recorded instead of run.
#include "tests/editor/window/EditorWindowFixture.h"
#include "tests/support/CaseName.h"

#include "editor/properties/TfrmParameters.h"
#include "editor/window/TfrmAbout.h"
#include "editor/window/logic/AboutText.h"
#include "editor/window/logic/CompanionPrograms.h"
#include "generated/TarvoVersion.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using tarvo::test::EditorWindow;
using tarvo::test::RecordingProgramStarter;

namespace tarvo::editor {

namespace {

// Starts with two spaces because the tests append it straight after the full stop of a "Could not
// find" sentence. Download, Test and Set Port share this ending, so a change of wording has to
// happen in all three commands.
const QString kSameFolder =
    QStringLiteral("  Make sure it is located in the same directory as this application.");

const char kProgramsTestDefinition[] = "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=24\r\n[KEY0]\r\n"
                                       "Level_1_Codes=61\r\n";

// Goes through ProgramFile instead of joining strings, so the tests expect whatever file name
// ProgramFile gives a program inside the fixture's program folder.
QString ProgramPath(const EditorWindow& w, const char* name) {
    return QString::fromStdString(ProgramFile(w.programFolder(), name));
}

// Fires the action directly, without opening its menu. Qt ignores trigger() on a disabled action,
// so a wrongly disabled command shows up as a missing effect. For a command that opens a modal
// dialog this returns only once the dialog has closed, so WhenModal has to be called before it.
void Trigger(const EditorWindow& w, const char* action) {
    w.find<QAction>(QLatin1String(action))->trigger();
}

// Runs `act` on the modal dialog the next command opens, then makes sure the
// dialog is gone, so a failing check cannot leave the test waiting.
void WhenModal(const std::function<void(QWidget*)>& act) {
    // The zero timer cannot fire until an event loop runs, and that loop is the one the modal
    // dialog starts. This call therefore comes before the click or trigger that opens the dialog.
    // The function is copied into the timer because the caller's temporary is gone by then. If no
    // dialog opens, act does not run and the variables it would have filled keep their starting
    // values, which the tests check afterwards.
    QTimer::singleShot(0, [act] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog != nullptr)
            act(dialog);
        // Usually act has already closed the dialog with one of its buttons, and nothing is left
        // to do. The dialog is read again here, so act may close it but must not delete it.
        if (dialog != nullptr && dialog->isVisible())
            dialog->close();
    });
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    // The filter sees the widget's events before the widget does. Paint events of child widgets go
    // to the children and are not counted.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints itself; true would swallow the
        // paint and leave the window undrawn.
        return false;
    }
    int paints = 0;
};

// ---------------------------------------------------------------------------
// Download

enum class Before { Nothing, Edit, Open, SaveAs, CommandLine, NewAfterSave, SaveThenEdit };

struct DownloadCase {
    const char* name;
    // A Before value stored as an int; the test casts it back for its switch.
    int before;
    bool loaderMissing;
    QString error; // empty: the loader starts
};

// The cases also fix which message wins. An edited definition that has no file yet gets the save
// message, not the open one, so pending changes are looked at first. New after saving gets the
// open message, because the new definition has no file. "<missing>" is a marker: the real text
// contains the loader's path, which is known only once a window exists.
std::vector<DownloadCase> DownloadCases() {
    const QString open =
        QStringLiteral("Please open a Keypad .CKD file before attempting to download.");
    const QString save =
        QStringLiteral("You must save your file before downloading it to the keypad.");
    return {
        {"new definition", int(Before::Nothing), false, open},
        {"pending changes", int(Before::Edit), false, save},
        {"edited after saving", int(Before::SaveThenEdit), false, save},
        {"after Open", int(Before::Open), false, ""},
        {"after Save As", int(Before::SaveAs), false, ""},
        {"file on the command line", int(Before::CommandLine), false, ""},
        {"New after saving", int(Before::NewAfterSave), false, open},
        {"loader missing", int(Before::Open), true, "<missing>"},
    };
}

class DownloadTest : public ::testing::TestWithParam<DownloadCase> {};

TEST_P(DownloadTest, Download) {
    int before = GetParam().before;
    bool loaderMissing = GetParam().loaderMissing;
    QString error = GetParam().error;

    test::TempFolder files;
    // The blank in the file name is there for the argument check at the end: a path split at
    // blanks would arrive as two arguments, "my" and "pad.hex".
    const std::string definition = files.write("my pad.ckd", kProgramsTestDefinition);
    // These two cases load the definition from disk, so its .hex image is produced beforehand and
    // Download finds a current one beside it.
    if (Before(before) == Before::Open || Before(before) == Before::CommandLine)
        test::SaveWithImage(definition);
    EditorWindow w(Before(before) == Before::CommandLine ? definition : std::string());
    // Puts a code on keypad key 2 through the window itself, which leaves the definition with
    // unsaved changes. In the SaveThenEdit case it runs twice, once before the save and once after
    // it.
    auto edit = [&w] {
        QTest::mouseClick(w.keyButton(2), Qt::LeftButton);
        QTest::keyClicks(w.grid(), QStringLiteral("q"));
    };
    switch (Before(before)) {
    case Before::Edit:
        edit();
        break;
    case Before::Open:
        // The scripted answer has to be in place before the click, because the file dialog is
        // answered from this list during the click.
        w.chooser->answers = {definition};
        QTest::mouseClick(w.tool("ToolBtnOpen"), Qt::LeftButton);
        break;
    case Before::SaveAs:
    case Before::NewAfterSave:
    case Before::SaveThenEdit:
        edit();
        w.chooser->answers = {definition};
        QTest::mouseClick(w.tool("ToolBtnSaveAs"), Qt::LeftButton);
        if (Before(before) == Before::NewAfterSave)
            QTest::mouseClick(w.tool("ToolBtnNew"), Qt::LeftButton);
        if (Before(before) == Before::SaveThenEdit)
            edit();
        break;
    case Before::Nothing:
    case Before::CommandLine:
        break;
    }
    if (loaderMissing)
        w.starter->missing = {QStringLiteral("TarvoLoad")};
    // Forgets message boxes from the preparation, so the errors compared below belong to Download
    // alone.
    w.prompter->boxes.clear();

    QTest::mouseClick(w.tool("ToolBtnDownload"), Qt::LeftButton);

    const QString loader = ProgramPath(w, "TarvoLoad");
    // Replaces the marker with the full message now that the loader's path is known.
    if (error == QLatin1String("<missing>"))
        error = "Could not find \"" + loader + "\" loader program." + kSameFolder;
    ASSERT_EQ(w.errors(), error.isEmpty() ? QStringList{} : QStringList{error});
    // The starter records an attempt even when the program is missing. In the "loader missing"
    // case error is no longer empty here, yet one start is expected, hence the second condition.
    // The cases refused for a missing file or pending changes expect none.
    const bool starts = error.isEmpty() || loaderMissing;
    ASSERT_EQ(w.starter->started.size(), std::size_t(starts ? 1 : 0));
    if (starts) {
        const RecordingProgramStarter::Started& started = w.starter->started.front();
        ASSERT_EQ(started.program, loader);
        // The .hex path alone, blanks and all, as one argument.
        ASSERT_EQ(started.arguments, QStringList{QString::fromStdString(files.file("my pad.hex"))});
        ASSERT_TRUE(started.detached);
    }
}

INSTANTIATE_TEST_SUITE_P(TfrmMainPrograms, DownloadTest, ::testing::ValuesIn(DownloadCases()),
                         test::CaseNameOf<DownloadCase>);

// A .hex file that changed after the definition was saved is written anew
// before the loader starts, so the loader gets the image the window shows.
TEST(TfrmMainProgramsTest, DownloadRewritesAStaleImageFirst) {
    // What happens to the image between saving the definition and pressing Download.
    enum class Spoil { Keep, Delete, ChangeAByte, CutALine, Folder };
    const struct {
        const char* what;
        Spoil spoil;
        bool starts;
    } cases[] = {
        {"current", Spoil::Keep, true},
        {"deleted", Spoil::Delete, true},
        {"a byte changed", Spoil::ChangeAByte, true},
        {"cut by a line", Spoil::CutALine, true},
        {"a folder in its place", Spoil::Folder, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder files;
        const std::string definition = files.write("my pad.ckd", kProgramsTestDefinition);
        const std::string hex = files.file("my pad.hex");
        // SaveWithImage returns the image's content, which serves as the reference: it is put back
        // or damaged below, and compared with the file after the download.
        const std::string saved = test::SaveWithImage(definition);
        ASSERT_FALSE(saved.empty());
        EditorWindow w(definition);
        ASSERT_TRUE(w.warnings().isEmpty()) << w.warnings().join(QLatin1Char('\n')).toStdString();
        ASSERT_FALSE(w.window->PendingChanges());

        // Each case starts with no image on disk. Deleted then needs no further step, and Folder
        // can create a directory under the name, which would fail while a file still had it.
        std::filesystem::remove(hex);
        switch (c.spoil) {
        case Spoil::Keep:
            test::writeBytes(hex, saved);
            break;
        case Spoil::Delete:
            break;
        case Spoil::ChangeAByte:
            // The replacement is four characters long, a quote, two digits and a quote, and takes
            // the place of the first four. The file keeps its length, so comparing sizes alone
            // would not notice the change.
            test::writeBytes(hex, "\"41\"" + saved.substr(4));
            break;
        case Spoil::CutALine:
            // Drops the last six characters. The image has to be at least that long, since the
            // unsigned subtraction would otherwise wrap round and leave the content whole.
            test::writeBytes(hex, saved.substr(0, saved.size() - 6));
            break;
        case Spoil::Folder:
            // A directory under the image's name cannot be overwritten with a file, so this is the
            // case where rewriting fails.
            std::filesystem::create_directory(hex);
            break;
        }

        QTest::mouseClick(w.tool("ToolBtnDownload"), Qt::LeftButton);

        ASSERT_EQ(w.starter->started.size(), std::size_t(c.starts ? 1 : 0));
        if (c.starts) {
            EXPECT_TRUE(w.errors().isEmpty()) << w.errors().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(w.starter->started.front().arguments,
                      QStringList{QString::fromStdString(hex)});
            // Holds for the untouched image as well as the spoiled ones: whatever was on disk, the
            // loader's file ends up byte for byte as it was saved.
            EXPECT_EQ(test::readBytes(hex), saved);
        } else {
            // The loader would download the old image: it is not started.
            EXPECT_EQ(w.errors().size(), 1);
        }
        // Writing the image anew, or failing to, does not mark the definition itself as changed.
        EXPECT_FALSE(w.window->PendingChanges());
    }
}

// ---------------------------------------------------------------------------
// Test

struct TestCommandCase {
    const char* name;
    int opMode;
    QString settings; // the loader settings file; empty: none
    bool programMissing;
    // Also the program the test marks as missing when programMissing is set.
    QString program; // empty: nothing starts
    QStringList arguments;
    bool error;
};

// Mode 0x30 starts Tapcheck without arguments, even with a port in the settings; 0x00 and 0x20
// start Pelsa. Pelsa gets the port number as its single argument, "3" for ComPort=3, and no
// argument when there is no settings file. Port -1 stops the command before anything starts. A
// missing Pelsa is reported, while a missing Tapcheck is not.
std::vector<TestCommandCase> TestCommandCases() {
    const QString port3 = QStringLiteral("[Com Port Configuration]\r\nComPort=3\r\n");
    const QString portMinus1 = QStringLiteral("[Com Port Configuration]\r\nComPort=-1\r\n");
    return {
        {"PC keyboard", 0x30, port3, false, "Tapcheck", QStringList{}, false},
        // Its start is not examined.
        {"PC keyboard, Tapcheck missing", 0x30, port3, true, "Tapcheck", QStringList{}, false},
        {"serial, no settings file", 0x00, "", false, "Pelsa", QStringList{}, false},
        {"serial, COM3", 0x00, port3, false, "Pelsa", QStringList{"3"}, false},
        {"other host mode, COM3", 0x20, port3, false, "Pelsa", QStringList{"3"}, false},
        {"serial, Pelsa missing", 0x00, port3, true, "Pelsa", QStringList{"3"}, true},
        {"serial, port -1", 0x00, portMinus1, false, "", QStringList{}, true},
    };
}

class TestCommandTest : public ::testing::TestWithParam<TestCommandCase> {};

TEST_P(TestCommandTest, TestCommand) {
    int opMode = GetParam().opMode;
    QString settings = GetParam().settings;
    bool programMissing = GetParam().programMissing;
    QString program = GetParam().program;
    QStringList arguments = GetParam().arguments;
    bool error = GetParam().error;

    EditorWindow w;
    w.keypad().setOpMode(static_cast<std::uint8_t>(opMode));
    // The file is written after the window was built, so the command has to work with the port as
    // it stands at the click, not with one remembered from start-up.
    if (!settings.isEmpty())
        w.writeSettings("TarvoLoad.ini", settings.toStdString());
    if (programMissing)
        w.starter->missing = {program};

    QTest::mouseClick(w.tool("ToolButtonTest"), Qt::LeftButton);

    // A missing program still counts as one recorded start; only the case with port -1 expects
    // none.
    ASSERT_EQ(w.starter->started.size(), std::size_t(program.isEmpty() ? 0 : 1));
    if (!program.isEmpty()) {
        ASSERT_EQ(w.starter->started.front().program, ProgramPath(w, qPrintable(program)));
        ASSERT_EQ(w.starter->started.front().arguments, arguments);
        ASSERT_TRUE(w.starter->started.front().detached);
    }
    // The message names the program that is missing, or why none was started.
    const QString message =
        program.isEmpty()
            ? "Could not start \"" + ProgramPath(w, "Pelsa") +
                  "\": the keypad port in TarvoLoad.ini is -1, which is no COM port.  Click "
                  "\"Set Port\" to set the keypad COM port."
            : "Could not find \"" + ProgramPath(w, qPrintable(program)) + "\" test program." +
                  kSameFolder;
    // The message above is composed for every case but compared only when an error is expected, so
    // for a successful start its text does not matter.
    ASSERT_EQ(w.errors(), error ? QStringList{message} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(TfrmMainPrograms, TestCommandTest, ::testing::ValuesIn(TestCommandCases()),
                         test::CaseNameOf<TestCommandCase>);

// ---------------------------------------------------------------------------
// Set Port

TEST(TfrmMainProgramsTest, SetPortWaitsForThePortChooser) {
    EditorWindow w;
    ASSERT_EQ(w.window->PortPanel()->text(), QStringLiteral("Port: <not set>"));
    // The recorded program counts as finished after three polls, so the command goes through its
    // waiting loop several times without a real process.
    w.starter->pollsUntilFinished = 3;
    PaintCounter counter(w.window.get());
    std::vector<int> paintsAtPoll;
    w.starter->onPoll = [&](int poll) {
        // Notes how many paints the window had received by this poll. The differences between the
        // entries show whether it was redrawn in between.
        paintsAtPoll.push_back(counter.paints);
        // The port chooser writes its choice before it ends.
        if (poll == 2)
            w.writeSettings("TarvoLoad.ini",
                            "[Com Port Configuration]\r\nComPort=3\r\nComType=u\r\n");
    };

    QTest::mouseClick(w.tool("btnLinkpick"), Qt::LeftButton);

    ASSERT_EQ(w.starter->started.size(), std::size_t(1));
    ASSERT_EQ(w.starter->started.front().program, ProgramPath(w, "Linkpick"));
    ASSERT_TRUE(w.starter->started.front().arguments.isEmpty());
    // Not detached, unlike the loader and the test programs: the editor has to learn when the port
    // chooser ends so that it can show the new port.
    ASSERT_TRUE(!w.starter->started.front().detached);
    ASSERT_EQ(w.starter->pollWaits, (std::vector<int>{500, 500, 500}));
    // The window is repainted between two looks.
    ASSERT_EQ(paintsAtPoll.size(), std::size_t(3));
    // Only growth from one poll to the next counts, not the number of paints, which depends on the
    // platform. A wait that blocked painting would give equal entries.
    ASSERT_TRUE(paintsAtPoll[1] > paintsAtPoll[0]);
    ASSERT_TRUE(paintsAtPoll[2] > paintsAtPoll[1]);
    ASSERT_EQ(w.window->PortPanel()->text(), QStringLiteral("Port: COM3 (USB)"));
    ASSERT_TRUE(w.errors().isEmpty());
}

TEST(TfrmMainProgramsTest, SetPortWithoutThePortChooser) {
    EditorWindow w;
    w.starter->missing = {QStringLiteral("Linkpick")};
    w.writeSettings("TarvoLoad.ini", "[Com Port Configuration]\r\nComPort=2\r\n");

    QTest::mouseClick(w.tool("btnLinkpick"), Qt::LeftButton);

    ASSERT_EQ(w.errors(),
              QStringList{"Could not find \"" + ProgramPath(w, "Linkpick") + "\"." + kSameFolder});
    // No start means nothing to wait for, so the polling loop must not be entered.
    ASSERT_TRUE(w.starter->pollWaits.empty());
    // The window was built before the settings file existed, so COM2 can appear only if the panel
    // is refreshed even after the failed start.
    ASSERT_EQ(w.window->PortPanel()->text(), QStringLiteral("Port: COM2"));
}

// ---------------------------------------------------------------------------
// Port panel

struct PortPanelCase {
    const char* name;
    QString settings; // empty: no file
    QString text;
    QColor colour;
};

// The ending in brackets depends on ComType: u gives USB, R gives DB9, V (the start-up value in
// the test) gives CDC, and D adds nothing. Port 0 is treated like a missing file, whatever its
// type.
std::vector<PortPanelCase> PortPanelCases() {
    // On the white window: the named green, and the nearest shade of the named
    // red (255, 0, 0) that reads on white (the pure red stands out only 4 to 1).
    const QColor green(0, 128, 0), red(238, 0, 0);
    return {
        {"COM3 u", "[Com Port Configuration]\r\nComPort=3\r\nComType=u\r\n", "Port: COM3 (USB)",
         green},
        {"COM3 D", "[Com Port Configuration]\r\nComPort=3\r\nComType=D\r\n", "Port: COM3", green},
        {"COM9 R", "[Com Port Configuration]\r\nComPort=9\r\nComType=R\r\n", "Port: COM9 (DB9)",
         green},
        {"no file", "", "Port: <not set>", red},
        {"port 0", "[Com Port Configuration]\r\nComPort=0\r\nComType=U\r\n", "Port: <not set>",
         red},
        // The panel keeps what it showed.
        {"port -1", "[Com Port Configuration]\r\nComPort=-1\r\nComType=U\r\n", "Port: COM5 (CDC)",
         green},
    };
}

class PortPanelTest : public ::testing::TestWithParam<PortPanelCase> {};

TEST_P(PortPanelTest, PortPanel) {
    QString settings = GetParam().settings;
    QString text = GetParam().text;
    QColor colour = GetParam().colour;

    // Start-up shows the port.
    EditorWindow w({}, [](EditorWindow& before) {
        // This callback runs before the window is built, so start-up already finds a port. COM5 is
        // in none of the cases' settings, so a panel that still shows it has kept its old text, as
        // the port -1 case expects.
        before.writeSettings("TarvoLoad.ini",
                             "[Com Port Configuration]\r\nComPort=5\r\nComType=V\r\n");
    });
    ASSERT_EQ(w.window->PortPanel()->text(), QStringLiteral("Port: COM5 (CDC)"));

    const std::string file = w.settingsFolder() + "/TarvoLoad.ini";
    // The start-up settings have to go first, or the "no file" case would still read COM5.
    std::filesystem::remove(file);
    if (!settings.isEmpty())
        w.writeSettings("TarvoLoad.ini", settings.toStdString());
    w.window->UpdatePortPanel();

    QLabel* panel = w.window->PortPanel();
    ASSERT_EQ(panel->text(), text);
    // An exact comparison, which holds for the light palette's white window; on another background
    // the panel may use a different shade.
    ASSERT_EQ(panel->palette().color(QPalette::WindowText), colour);
    ASSERT_EQ(panel->toolTip(), QStringLiteral("Click \"Set Port\" to set the keypad COM port"));
}

INSTANTIATE_TEST_SUITE_P(TfrmMainPrograms, PortPanelTest, ::testing::ValuesIn(PortPanelCases()),
                         test::CaseNameOf<PortPanelCase>);

// ---------------------------------------------------------------------------
// Properties

struct PropertiesCase {
    const char* name;
    // Clicked in this order. Apply leaves the dialog open, so its case needs Cancel to close it,
    // and that Cancel must not take back what was applied.
    QStringList buttons; // pressed in the dialog after a change
    bool changed;
};

std::vector<PropertiesCase> PropertiesCases() {
    return {
        {"OK", QStringList{"btnOK"}, true},
        {"Apply, then Cancel", QStringList{"btnApply", "btnCancel"}, true},
        {"Cancel", QStringList{"btnCancel"}, false},
    };
}

class PropertiesTest : public ::testing::TestWithParam<PropertiesCase> {};

TEST_P(PropertiesTest, Properties) {
    QStringList buttons = GetParam().buttons;
    bool changed = GetParam().changed;

    EditorWindow w;
    // Read before the dialog opens, so that both outcomes, one higher or unchanged, can be worked
    // out from it.
    const int rollover = w.keypad().KeyRollOver();
    QWidget* shown = nullptr;
    WhenModal([&](QWidget* dialog) {
        shown = dialog;
        auto* spin = dialog->findChild<QSpinBox*>(QStringLiteral("spinRollover"));
        // A spin box limits what it is given to its range, so the starting rollover has to lie
        // below the maximum for this to be a real change.
        if (spin != nullptr)
            spin->setValue(rollover + 1);
        // A port chosen meanwhile shows when the dialog closes.
        w.writeSettings("TarvoLoad.ini", "[Com Port Configuration]\r\nComPort=6\r\n");
        for (const QString& name : buttons) {
            if (auto* button = dialog->findChild<QPushButton*>(name))
                QTest::mouseClick(button, Qt::LeftButton);
        }
    });

    QTest::mouseClick(w.tool("ToolBtnParameters"), Qt::LeftButton);

    // Confirms that the modal dialog was the window's own properties dialog. With no dialog, shown
    // would still be null.
    ASSERT_EQ(shown, static_cast<QWidget*>(w.window->Parameters()));
    ASSERT_TRUE(!w.window->Parameters()->isVisible());
    // A change has to show in several places at once: the pending flag, the enabled Save button
    // and the star in the title. After a plain Cancel all of them stay off.
    ASSERT_EQ(w.window->PendingChanges(), changed);
    ASSERT_EQ(w.tool("ToolBtnSave")->isEnabled(), changed);
    ASSERT_EQ(w.window->windowTitle().endsWith(QLatin1Char('*')), changed);
    ASSERT_EQ(int(w.keypad().KeyRollOver()), changed ? rollover + 1 : rollover);
    // Expected for Cancel too: the port is read again when the dialog closes, however it was
    // closed.
    ASSERT_EQ(w.window->PortPanel()->text(), QStringLiteral("Port: COM6"));
}

INSTANTIATE_TEST_SUITE_P(TfrmMainPrograms, PropertiesTest, ::testing::ValuesIn(PropertiesCases()),
                         test::CaseNameOf<PropertiesCase>);

// The dialog is built the first time it opens, not with the window, and every
// opening shows the model's values of that moment in the same dialog.
TEST(PropertiesDialogTest, BuiltOnFirstOpeningAndShowsTheModelsValues) {
    EditorWindow w;
    // Has to be checked before the first opening, since the dialog stays a child of the window
    // from then on.
    EXPECT_EQ(w.window->findChild<TfrmParameters*>(), nullptr);

    std::vector<QWidget*> shown;
    std::vector<int> rollovers;
    // Kept in a variable because it serves both openings. It cancels each time, so the second
    // value can come only from the model and not from an edit in the dialog.
    const auto readAndCancel = [&](QWidget* dialog) {
        shown.push_back(dialog);
        if (auto* spin = dialog->findChild<QSpinBox*>(QStringLiteral("spinRollover")))
            rollovers.push_back(spin->value());
        if (auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("btnCancel")))
            QTest::mouseClick(cancel, Qt::LeftButton);
    };
    // The model is changed directly between the openings. A dialog filled only when it was built
    // would show 4 twice instead of 4 and then 6.
    for (const std::uint8_t rollover : {4, 6}) {
        w.keypad().setKeyRollOver(rollover);
        WhenModal(readAndCancel);
        QTest::mouseClick(w.tool("ToolBtnParameters"), Qt::LeftButton);
    }

    // Stops the test here if an opening was missed, because the lines below index both entries.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], static_cast<QWidget*>(w.window->Parameters()));
    EXPECT_EQ(shown[1], shown[0]);
    const TfrmParameters* built = w.window->findChild<TfrmParameters*>();
    EXPECT_EQ(static_cast<const QWidget*>(built), shown[0]);
    EXPECT_EQ(rollovers, (std::vector<int>{4, 6})) << "each opening reads the model";
}

// ---------------------------------------------------------------------------
// Help

enum class Lies { Nowhere, Beside, Installed };

struct HelpCase {
    const char* name;
    QString item;
    QString document;
    int lies;
    // Whether the opener succeeds. It has no effect in the cases where the document lies nowhere,
    // because the opener is not asked then.
    bool opens;
    bool error;
};

std::vector<HelpCase> HelpCases() {
    return {
        {"Getting Started beside the program", "mnuGettingStarted", "Getting Started.pdf",
         int(Lies::Beside), true, false},
        {"User Manual installed", "mnuUserManual", "KeywrightTarvo.pdf", int(Lies::Installed), true,
         false},
        {"Getting Started missing", "mnuGettingStarted", "Getting Started.pdf", int(Lies::Nowhere),
         true, true},
        {"User Manual missing", "mnuUserManual", "KeywrightTarvo.pdf", int(Lies::Nowhere), true,
         true},
        {"no application for it", "mnuUserManual", "KeywrightTarvo.pdf", int(Lies::Beside), false,
         true},
        {"no application for the installed one", "mnuGettingStarted", "Getting Started.pdf",
         int(Lies::Installed), false, true},
    };
}

class HelpTest : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpTest, Help) {
    QString item = GetParam().item;
    QString document = GetParam().document;
    int lies = GetParam().lies;
    bool opens = GetParam().opens;
    bool error = GetParam().error;

    EditorWindow w;
    const std::string beside = w.programFolder() + "/Help/" + document.toStdString();
    const std::string installed = w.home.file("share/tarvo/Help/" + document.toStdString());
    // For Nowhere this falls through to the installed path, but no file is created there and the
    // path is not used in what is expected.
    const std::string path = Lies(lies) == Lies::Beside ? beside : installed;
    if (Lies(lies) != Lies::Nowhere) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        test::writeBytes(path, "%PDF-1.4\n");
    }
    w.opener->openSucceeds = opens;

    Trigger(w, qPrintable(item));

    // The opener records a request even when it is set to fail, so a document that exists is
    // expected here whether or not it opens. One that was not found must not reach the opener at
    // all.
    ASSERT_EQ(w.opener->documents, Lies(lies) == Lies::Nowhere
                                       ? QStringList{}
                                       : QStringList{QString::fromStdString(path)});
    // A document that is there but cannot be opened is not reported missing.
    const QString message = Lies(lies) == Lies::Nowhere
                                ? "Could not find \"" + document + "\" help file."
                                : "Could not open \"" + QString::fromStdString(path) +
                                      "\" help file: there is no program to open PDF files.";
    ASSERT_EQ(w.errors(), error ? QStringList{message} : QStringList{});
    // Help goes through the document opener and starts no companion program.
    ASSERT_TRUE(w.starter->started.empty());
}

INSTANTIATE_TEST_SUITE_P(TfrmMainPrograms, HelpTest, ::testing::ValuesIn(HelpCases()),
                         test::CaseNameOf<HelpCase>);

// ---------------------------------------------------------------------------
// Key Labels

struct KeyLabelsCase {
    const char* name;
    QString chosen; // empty: the dialog is cancelled
    bool opens;
    bool error;
};

std::vector<KeyLabelsCase> KeyLabelsCases() {
    return {
        {"cancelled", "", true, false},
        {"a template", "Blank Keycaps.bmp", true, false},
        // The message names the keycap document, whatever was chosen.
        {"cannot be opened", "Blank Keycaps.bmp", false, true},
    };
}

class KeyLabelsTest : public ::testing::TestWithParam<KeyLabelsCase> {};

TEST_P(KeyLabelsTest, KeyLabels) {
    QString chosen = GetParam().chosen;
    bool opens = GetParam().opens;
    bool error = GetParam().error;

    EditorWindow w;
    const QString keycaps = QString::fromStdString(w.settingsFolder() + "/Keycap_Labels");
    const QString path = chosen.isEmpty() ? QString() : keycaps + "/" + chosen;
    // An empty answer stands for a cancelled dialog; the path is left empty for that case instead
    // of naming the folder.
    w.chooser->answers = {path.toStdString()};
    w.opener->openSucceeds = opens;

    Trigger(w, "mnuOpenKeycapDocuments");

    ASSERT_EQ(w.chooser->shown.size(), std::size_t(1));
    const FileDialogRequest& request = w.chooser->shown.front().request;
    ASSERT_TRUE(!w.chooser->shown.front().save);
    ASSERT_EQ(request.filters, (std::vector<FileFilter>{{"Keycap Documents (*.doc)", "*.doc"},
                                                        {"Keycap Templates (*.bmp)", "*.bmp"},
                                                        {"All Files (*.*)", "*.*"}}));
    // Counted from 1, so 3 picks the last of the three filters, All Files.
    ASSERT_EQ(request.filterIndex, 3);
    ASSERT_EQ(request.folder, keycaps.toStdString());
    // Cancelling opens nothing. A chosen file is recorded even when opening it fails, which is why
    // the failing case expects the path too.
    ASSERT_EQ(w.opener->documents, chosen.isEmpty() ? QStringList{} : QStringList{path});
    ASSERT_EQ(w.errors(),
              error ? QStringList{QStringLiteral("Could not find \"Create Keycaps.doc\" file.")}
                    : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(TfrmMainPrograms, KeyLabelsTest, ::testing::ValuesIn(KeyLabelsCases()),
                         test::CaseNameOf<KeyLabelsCase>);

// ---------------------------------------------------------------------------
// About

TEST(TfrmMainProgramsTest, AboutBox) {
    EditorWindow w;
    // Everything to be checked is copied out while the box is open, because the box no longer
    // exists when the trigger returns.
    QString title, heading, description, version;
    QSize size;
    QPoint placed;
    bool onTop = false;
    bool logo = false;
    TfrmAbout* box = nullptr;
    WhenModal([&](QWidget* dialog) {
        // Another kind of dialog leaves box null, which the first check after the trigger reports;
        // WhenModal then closes that dialog.
        box = qobject_cast<TfrmAbout*>(dialog);
        if (box == nullptr)
            return;
        title = box->windowTitle();
        size = box->size();
        placed = box->pos();
        onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        logo = !box->findChild<QLabel*>(QStringLiteral("HalvernLogoImage"))->pixmap().isNull();
        heading = box->findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
        description = box->findChild<QLabel*>(QStringLiteral("lblDescription"))->text();
        version = box->findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
        QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });

    Trigger(w, "mnuAbout");

    // From here on the pointer only tells whether the box appeared. It must not be followed, since
    // the box has been destroyed.
    ASSERT_TRUE(box != nullptr);
    ASSERT_EQ(title, QStringLiteral("About"));
    ASSERT_EQ(size, QSize(385, 192));
    ASSERT_TRUE(onTop);
    ASSERT_TRUE(logo);
    ASSERT_EQ(heading, QStringLiteral("Halvern  KeywrightTarvo"));
    ASSERT_EQ(description,
              QStringLiteral("Configuration program for Tarvo-series Quillon Serial Keypads"));
    ASSERT_EQ(version, QString::fromStdString(VersionLine(TARVO_VERSION)));
    // Checks the text apart from VersionLine: only the first five characters of the version are
    // shown, so a longer version string is cut.
    ASSERT_EQ(version, "Version " + QStringLiteral(TARVO_VERSION).left(5));
    // Centred on the main window.
    const QRect main = w.window->frameGeometry();
    // Half of the box's 385 by 192 is 192 by 96 in whole numbers, so its corner lies that far left
    // of and above the middle of the main window, with the window's frame counted in.
    ASSERT_EQ(placed, QPoint(main.left() + main.width() / 2 - size.width() / 2,
                             main.top() + main.height() / 2 - size.height() / 2));
    // Destroyed when it closes.
    ASSERT_TRUE(w.window->findChild<TfrmAbout*>() == nullptr);
}

} // namespace

} // namespace tarvo::editor
