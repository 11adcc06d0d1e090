// The main window's commands that reach outside the editor: Download, Test,
// Set Port, Properties, Help, Key Labels and About, and the port panel, with
// program starts and documents recorded instead of run.
#include "EditorWindowFixture.h"

#include "AboutText.h"
#include "TarvoVersion.h"
#include "TfrmAbout.h"
#include "TfrmParameters.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <filesystem>
#include <functional>

using tarvo::test::EditorWindow;
using tarvo::test::RecordingProgramStarter;

namespace tarvo::editor {

namespace {

const QString kSameFolder =
    QStringLiteral("  Make sure it is located in the same directory as this application.");

const char kDefinition[] = "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=24\r\n[KEY0]\r\n"
                           "Level_1_Codes=61\r\n";

QToolButton* Tool(const EditorWindow& w, const char* name) {
    return w.find<QToolButton>(QLatin1String(name));
}

QString ProgramPath(const EditorWindow& w, const char* name) {
    return QString::fromStdString(w.programFolder() + "/" + name);
}

void Trigger(const EditorWindow& w, const char* action) {
    w.find<QAction>(QLatin1String(action))->trigger();
}

// Runs `act` on the modal dialog the next command opens, then makes sure the
// dialog is gone, so a failing check cannot leave the test waiting.
void WhenModal(const std::function<void(QWidget*)>& act) {
    QTimer::singleShot(0, [act] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog != nullptr)
            act(dialog);
        if (dialog != nullptr && dialog->isVisible())
            dialog->close();
    });
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

} // namespace

class TfrmMainProgramsTest : public QObject {
    Q_OBJECT

  private slots:
    void download_data();
    void download();
    void testCommand_data();
    void testCommand();
    void setPortWaitsForThePortChooser();
    void setPortWithoutThePortChooser();
    void portPanel_data();
    void portPanel();
    void properties_data();
    void properties();
    void help_data();
    void help();
    void keyLabels_data();
    void keyLabels();
    void aboutBox();
};

// ---------------------------------------------------------------------------
// Download

enum class Before { Nothing, Edit, Open, SaveAs, CommandLine, NewAfterSave, SaveThenEdit };

void TfrmMainProgramsTest::download_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("loaderMissing");
    QTest::addColumn<QString>("error"); // empty: the loader starts

    const QString open =
        QStringLiteral("Please open a Keypad .CKD file before attempting to download.");
    const QString save =
        QStringLiteral("You must save your file before downloading it to the keypad.");
    QTest::newRow("new definition") << int(Before::Nothing) << false << open;
    QTest::newRow("pending changes") << int(Before::Edit) << false << save;
    QTest::newRow("edited after saving") << int(Before::SaveThenEdit) << false << save;
    QTest::newRow("after Open") << int(Before::Open) << false << "";
    QTest::newRow("after Save As") << int(Before::SaveAs) << false << "";
    QTest::newRow("file on the command line") << int(Before::CommandLine) << false << "";
    QTest::newRow("New after saving") << int(Before::NewAfterSave) << false << open;
    QTest::newRow("loader missing") << int(Before::Open) << true << "<missing>";
}

void TfrmMainProgramsTest::download() {
    QFETCH(int, before);
    QFETCH(bool, loaderMissing);
    QFETCH(QString, error);

    test::TempFolder files;
    const std::string definition = files.write("my pad.ckd", kDefinition);
    EditorWindow w(Before(before) == Before::CommandLine ? definition : std::string());
    auto edit = [&w] {
        QTest::mouseClick(w.keyButton(2), Qt::LeftButton);
        QTest::keyClicks(w.grid(), QStringLiteral("q"));
    };
    switch (Before(before)) {
    case Before::Edit:
        edit();
        break;
    case Before::Open:
        w.chooser->answers = {QString::fromStdString(definition)};
        QTest::mouseClick(Tool(w, "ToolBtnOpen"), Qt::LeftButton);
        break;
    case Before::SaveAs:
    case Before::NewAfterSave:
    case Before::SaveThenEdit:
        edit();
        w.chooser->answers = {QString::fromStdString(definition)};
        QTest::mouseClick(Tool(w, "ToolBtnSaveAs"), Qt::LeftButton);
        if (Before(before) == Before::NewAfterSave)
            QTest::mouseClick(Tool(w, "ToolBtnNew"), Qt::LeftButton);
        if (Before(before) == Before::SaveThenEdit)
            edit();
        break;
    case Before::Nothing:
    case Before::CommandLine:
        break;
    }
    if (loaderMissing)
        w.starter->missing = {QStringLiteral("TarvoLoad")};
    w.prompter->errors.clear();

    QTest::mouseClick(Tool(w, "ToolBtnDownload"), Qt::LeftButton);

    const QString loader = ProgramPath(w, "TarvoLoad");
    if (error == QLatin1String("<missing>"))
        error = "Could not find \"" + loader + "\" loader program." + kSameFolder;
    QCOMPARE(w.prompter->errors, error.isEmpty() ? QStringList{} : QStringList{error});
    const bool starts = error.isEmpty() || loaderMissing;
    QCOMPARE(w.starter->started.size(), std::size_t(starts ? 1 : 0));
    if (starts) {
        const RecordingProgramStarter::Started& started = w.starter->started.front();
        QCOMPARE(started.program, loader);
        // The .hex path alone, blanks and all, as one argument.
        QCOMPARE(started.arguments, QStringList{QString::fromStdString(files.file("my pad.hex"))});
        QVERIFY(started.detached);
    }
}

// ---------------------------------------------------------------------------
// Test

void TfrmMainProgramsTest::testCommand_data() {
    QTest::addColumn<int>("opMode");
    QTest::addColumn<QString>("settings"); // the loader settings file; empty: none
    QTest::addColumn<bool>("programMissing");
    QTest::addColumn<QString>("program"); // empty: nothing starts
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("error");

    const QString port3 = QStringLiteral("[Com Port Configuration]\r\nComPort=3\r\n");
    const QString portMinus1 = QStringLiteral("[Com Port Configuration]\r\nComPort=-1\r\n");
    QTest::newRow("PC keyboard") << 0x30 << port3 << false << "Tapcheck" << QStringList{} << false;
    // Its start is not examined.
    QTest::newRow("PC keyboard, Tapcheck missing")
        << 0x30 << port3 << true << "Tapcheck" << QStringList{} << false;
    QTest::newRow("serial, no settings file")
        << 0x00 << "" << false << "Pelsa" << QStringList{} << false;
    QTest::newRow("serial, COM3") << 0x00 << port3 << false << "Pelsa" << QStringList{"3"} << false;
    QTest::newRow("other host mode, COM3")
        << 0x20 << port3 << false << "Pelsa" << QStringList{"3"} << false;
    QTest::newRow("serial, Pelsa missing")
        << 0x00 << port3 << true << "Pelsa" << QStringList{"3"} << true;
    QTest::newRow("serial, port -1") << 0x00 << portMinus1 << false << "" << QStringList{} << true;
}

void TfrmMainProgramsTest::testCommand() {
    QFETCH(int, opMode);
    QFETCH(QString, settings);
    QFETCH(bool, programMissing);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(bool, error);

    EditorWindow w;
    w.keypad().setOpMode(static_cast<std::uint8_t>(opMode));
    if (!settings.isEmpty())
        w.writeSettings("TarvoLoad.ini", settings.toStdString());
    if (programMissing)
        w.starter->missing = {program};

    QTest::mouseClick(Tool(w, "ToolButtonTest"), Qt::LeftButton);

    QCOMPARE(w.starter->started.size(), std::size_t(program.isEmpty() ? 0 : 1));
    if (!program.isEmpty()) {
        QCOMPARE(w.starter->started.front().program, ProgramPath(w, qPrintable(program)));
        QCOMPARE(w.starter->started.front().arguments, arguments);
        QVERIFY(w.starter->started.front().detached);
    }
    // The message names the program that is missing, or why none was started.
    const QString message =
        program.isEmpty()
            ? "Could not start \"" + ProgramPath(w, "Pelsa") +
                  "\": the keypad port in TarvoLoad.ini is -1, which is no COM port.  Click "
                  "\"Set Port\" to set the keypad COM port."
            : "Could not find \"" + ProgramPath(w, qPrintable(program)) + "\" test program." +
                  kSameFolder;
    QCOMPARE(w.prompter->errors, error ? QStringList{message} : QStringList{});
}

// ---------------------------------------------------------------------------
// Set Port

void TfrmMainProgramsTest::setPortWaitsForThePortChooser() {
    EditorWindow w;
    QCOMPARE(w.window->PortPanel()->text(), QStringLiteral("Port: <not set>"));
    w.starter->pollsUntilFinished = 3;
    PaintCounter counter(w.window.get());
    std::vector<int> paintsAtPoll;
    w.starter->onPoll = [&](int poll) {
        paintsAtPoll.push_back(counter.paints);
        // The port chooser writes its choice before it ends.
        if (poll == 2)
            w.writeSettings("TarvoLoad.ini",
                            "[Com Port Configuration]\r\nComPort=3\r\nComType=u\r\n");
    };

    QTest::mouseClick(Tool(w, "btnLinkpick"), Qt::LeftButton);

    QCOMPARE(w.starter->started.size(), std::size_t(1));
    QCOMPARE(w.starter->started.front().program, ProgramPath(w, "Linkpick"));
    QVERIFY(w.starter->started.front().arguments.isEmpty());
    QVERIFY(!w.starter->started.front().detached);
    QCOMPARE(w.starter->pollWaits, (std::vector<int>{500, 500, 500}));
    // The window is repainted between two looks.
    QCOMPARE(paintsAtPoll.size(), std::size_t(3));
    QVERIFY(paintsAtPoll[1] > paintsAtPoll[0]);
    QVERIFY(paintsAtPoll[2] > paintsAtPoll[1]);
    QCOMPARE(w.window->PortPanel()->text(), QStringLiteral("Port: COM3 (USB)"));
    QVERIFY(w.prompter->errors.isEmpty());
}

void TfrmMainProgramsTest::setPortWithoutThePortChooser() {
    EditorWindow w;
    w.starter->missing = {QStringLiteral("Linkpick")};
    w.writeSettings("TarvoLoad.ini", "[Com Port Configuration]\r\nComPort=2\r\n");

    QTest::mouseClick(Tool(w, "btnLinkpick"), Qt::LeftButton);

    QCOMPARE(w.prompter->errors,
             QStringList{"Could not find \"" + ProgramPath(w, "Linkpick") + "\"." + kSameFolder});
    QVERIFY(w.starter->pollWaits.empty());
    QCOMPARE(w.window->PortPanel()->text(), QStringLiteral("Port: COM2"));
}

// ---------------------------------------------------------------------------
// Port panel

void TfrmMainProgramsTest::portPanel_data() {
    QTest::addColumn<QString>("settings"); // empty: no file
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");

    const QColor green(0, 128, 0), red(255, 0, 0);
    QTest::newRow("COM3 u") << "[Com Port Configuration]\r\nComPort=3\r\nComType=u\r\n"
                            << "Port: COM3 (USB)" << green;
    QTest::newRow("COM3 D") << "[Com Port Configuration]\r\nComPort=3\r\nComType=D\r\n"
                            << "Port: COM3" << green;
    QTest::newRow("COM9 R") << "[Com Port Configuration]\r\nComPort=9\r\nComType=R\r\n"
                            << "Port: COM9 (DB9)" << green;
    QTest::newRow("no file") << ""
                             << "Port: <not set>" << red;
    QTest::newRow("port 0") << "[Com Port Configuration]\r\nComPort=0\r\nComType=U\r\n"
                            << "Port: <not set>" << red;
    // The panel keeps what it showed.
    QTest::newRow("port -1") << "[Com Port Configuration]\r\nComPort=-1\r\nComType=U\r\n"
                             << "Port: COM5 (CDC)" << green;
}

void TfrmMainProgramsTest::portPanel() {
    QFETCH(QString, settings);
    QFETCH(QString, text);
    QFETCH(QColor, colour);

    // Start-up shows the port.
    EditorWindow w({}, [](EditorWindow& before) {
        before.writeSettings("TarvoLoad.ini",
                             "[Com Port Configuration]\r\nComPort=5\r\nComType=V\r\n");
    });
    QCOMPARE(w.window->PortPanel()->text(), QStringLiteral("Port: COM5 (CDC)"));

    const std::string file = w.settingsFolder() + "/TarvoLoad.ini";
    std::filesystem::remove(file);
    if (!settings.isEmpty())
        w.writeSettings("TarvoLoad.ini", settings.toStdString());
    w.window->UpdatePortPanel();

    QLabel* panel = w.window->PortPanel();
    QCOMPARE(panel->text(), text);
    QCOMPARE(panel->palette().color(QPalette::WindowText), colour);
    QCOMPARE(panel->toolTip(), QStringLiteral("Click \"Set Port\" to set the keypad COM port"));
}

// ---------------------------------------------------------------------------
// Properties

void TfrmMainProgramsTest::properties_data() {
    QTest::addColumn<QStringList>("buttons"); // pressed in the dialog after a change
    QTest::addColumn<bool>("changed");

    QTest::newRow("OK") << QStringList{"btnOK"} << true;
    QTest::newRow("Apply, then Cancel") << QStringList{"btnApply", "btnCancel"} << true;
    QTest::newRow("Cancel") << QStringList{"btnCancel"} << false;
}

void TfrmMainProgramsTest::properties() {
    QFETCH(QStringList, buttons);
    QFETCH(bool, changed);

    EditorWindow w;
    const int rollover = w.keypad().KeyRollOver();
    QWidget* shown = nullptr;
    WhenModal([&](QWidget* dialog) {
        shown = dialog;
        auto* spin = dialog->findChild<QSpinBox*>(QStringLiteral("spinRollover"));
        if (spin != nullptr)
            spin->setValue(rollover + 1);
        // A port chosen meanwhile shows when the dialog closes.
        w.writeSettings("TarvoLoad.ini", "[Com Port Configuration]\r\nComPort=6\r\n");
        for (const QString& name : buttons) {
            if (auto* button = dialog->findChild<QPushButton*>(name))
                QTest::mouseClick(button, Qt::LeftButton);
        }
    });

    QTest::mouseClick(Tool(w, "ToolBtnParameters"), Qt::LeftButton);

    QCOMPARE(shown, static_cast<QWidget*>(w.window->Parameters()));
    QVERIFY(!w.window->Parameters()->isVisible());
    QCOMPARE(w.window->PendingChanges(), changed);
    QCOMPARE(Tool(w, "ToolBtnSave")->isEnabled(), changed);
    QCOMPARE(w.window->windowTitle().endsWith(QLatin1Char('*')), changed);
    QCOMPARE(int(w.keypad().KeyRollOver()), changed ? rollover + 1 : rollover);
    QCOMPARE(w.window->PortPanel()->text(), QStringLiteral("Port: COM6"));
}

// ---------------------------------------------------------------------------
// Help

enum class Lies { Nowhere, Beside, Installed };

void TfrmMainProgramsTest::help_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("lies");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("error");

    QTest::newRow("Getting Started beside the program")
        << "mnuGettingStarted"
        << "Getting Started.pdf" << int(Lies::Beside) << true << false;
    QTest::newRow("User Manual installed")
        << "mnuUserManual"
        << "KeywrightTarvo.pdf" << int(Lies::Installed) << true << false;
    QTest::newRow("Getting Started missing")
        << "mnuGettingStarted"
        << "Getting Started.pdf" << int(Lies::Nowhere) << true << true;
    QTest::newRow("User Manual missing")
        << "mnuUserManual"
        << "KeywrightTarvo.pdf" << int(Lies::Nowhere) << true << true;
    QTest::newRow("no application for it")
        << "mnuUserManual"
        << "KeywrightTarvo.pdf" << int(Lies::Beside) << false << true;
    QTest::newRow("no application for the installed one")
        << "mnuGettingStarted"
        << "Getting Started.pdf" << int(Lies::Installed) << false << true;
}

void TfrmMainProgramsTest::help() {
    QFETCH(QString, item);
    QFETCH(QString, document);
    QFETCH(int, lies);
    QFETCH(bool, opens);
    QFETCH(bool, error);

    EditorWindow w;
    const std::string beside = w.programFolder() + "/Help/" + document.toStdString();
    const std::string installed = w.home.file("share/tarvo/Help/" + document.toStdString());
    const std::string path = Lies(lies) == Lies::Beside ? beside : installed;
    if (Lies(lies) != Lies::Nowhere) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        test::writeBytes(path, "%PDF-1.4\n");
    }
    w.starter->openSucceeds = opens;

    Trigger(w, qPrintable(item));

    QCOMPARE(w.starter->documents, Lies(lies) == Lies::Nowhere
                                       ? QStringList{}
                                       : QStringList{QString::fromStdString(path)});
    // A document that is there but cannot be opened is not reported missing.
    const QString message = Lies(lies) == Lies::Nowhere
                                ? "Could not find \"" + document + "\" help file."
                                : "Could not open \"" + QString::fromStdString(path) +
                                      "\" help file: there is no program to open PDF files.";
    QCOMPARE(w.prompter->errors, error ? QStringList{message} : QStringList{});
    QVERIFY(w.starter->started.empty());
}

// ---------------------------------------------------------------------------
// Key Labels

void TfrmMainProgramsTest::keyLabels_data() {
    QTest::addColumn<QString>("chosen"); // empty: the dialog is cancelled
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("error");

    QTest::newRow("cancelled") << "" << true << false;
    QTest::newRow("a template") << "Blank Keycaps.bmp" << true << false;
    // The message names the keycap document, whatever was chosen.
    QTest::newRow("cannot be opened") << "Blank Keycaps.bmp" << false << true;
}

void TfrmMainProgramsTest::keyLabels() {
    QFETCH(QString, chosen);
    QFETCH(bool, opens);
    QFETCH(bool, error);

    EditorWindow w;
    const QString keycaps = QString::fromStdString(w.settingsFolder() + "/Keycap_Labels");
    const QString path = chosen.isEmpty() ? QString() : keycaps + "/" + chosen;
    w.chooser->answers = {path};
    w.starter->openSucceeds = opens;

    QTest::mouseClick(Tool(w, "ToolButtonKeyLabels"), Qt::LeftButton);

    QCOMPARE(w.chooser->shown.size(), std::size_t(1));
    const FileDialogRequest& request = w.chooser->shown.front().request;
    QVERIFY(!w.chooser->shown.front().save);
    QCOMPARE(request.filter, QStringLiteral("Keycap Documents (*.doc)|*.doc|Keycap Templates "
                                            "(*.bmp)|*.bmp|All Files (*.*)|*.*"));
    QCOMPARE(request.filterIndex, 3);
    QCOMPARE(request.folder, keycaps);
    QCOMPARE(w.starter->documents, chosen.isEmpty() ? QStringList{} : QStringList{path});
    QCOMPARE(w.prompter->errors,
             error ? QStringList{QStringLiteral("Could not find \"Create Keycaps.doc\" file.")}
                   : QStringList{});
}

// ---------------------------------------------------------------------------
// About

void TfrmMainProgramsTest::aboutBox() {
    EditorWindow w;
    QString title, heading, description, version;
    QSize size;
    QPoint placed;
    bool onTop = false;
    bool logo = false;
    TfrmAbout* box = nullptr;
    WhenModal([&](QWidget* dialog) {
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

    QVERIFY(box != nullptr);
    QCOMPARE(title, QStringLiteral("About"));
    QCOMPARE(size, QSize(385, 192));
    QVERIFY(onTop);
    QVERIFY(logo);
    QCOMPARE(heading, QStringLiteral("Halvern  KeywrightTarvo"));
    QCOMPARE(description,
             QStringLiteral("Configuration program for Tarvo-series Quillon Serial Keypads"));
    QCOMPARE(version, QString::fromStdString(VersionLine(TARVO_VERSION)));
    QCOMPARE(version, "Version " + QStringLiteral(TARVO_VERSION).left(5));
    // Centred on the main window.
    const QRect main = w.window->frameGeometry();
    QCOMPARE(placed, QPoint(main.left() + main.width() / 2 - size.width() / 2,
                            main.top() + main.height() / 2 - size.height() / 2));
    // Destroyed when it closes.
    QVERIFY(w.window->findChild<TfrmAbout*>() == nullptr);
}

} // namespace tarvo::editor

QTEST_MAIN(tarvo::editor::TfrmMainProgramsTest)
#include "TfrmMainProgramsTest.moc"
