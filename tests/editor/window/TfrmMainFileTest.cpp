// The main window's file commands: start-up with the editor settings file,
// New, Open, Save, Save As and closing, with scripted dialogs and answers.
#include "EditorWindowFixture.h"

#include "UserDataImage.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using tarvo::test::EditorWindow;
using tarvo::test::ScriptedFileChooser;

namespace tarvo::editor {

namespace {

using Answer = Prompter::Answer;

const QString kQuestion = QStringLiteral("Do you wish to save changes to your custom definition?");

// A 48-key definition: key 1 level 1 holds "ab", key 3 is a Shift Level key.
const char kDefinition[] = "[GLOBAL_PARAMETERS]\r\n"
                           "Number_Of_Keys=48\r\n"
                           "[KEY0]\r\n"
                           "Level_1_Codes=6162\r\n"
                           "[KEY2]\r\n"
                           "KeyType=1\r\n";

bool Exists(const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(path));
}

QToolButton* Tool(const EditorWindow& w, const char* name) {
    return w.find<QToolButton>(QLatin1String(name));
}

// Types "xy" into the grid of key 2 and so marks the definition changed.
void Edit(EditorWindow& w) {
    QTest::mouseClick(w.keyButton(2), Qt::LeftButton);
    QTest::keyClicks(w.grid(), QStringLiteral("xy"));
}

// The text of the .hex file the window's model stands for.
std::string ExpectedHexText(EditorWindow& w) {
    return HexFileText(
        UserDataImage(w.keypad(), w.window->GuiKeyLayout(), w.window->Files().Slots()));
}

} // namespace

class TfrmMainFileTest : public QObject {
    Q_OBJECT

  private slots:
    void startReadsTheKeyLayout_data();
    void startReadsTheKeyLayout();
    void closing_data();
    void closing();
    void newCommand_data();
    void newCommand();
    void newKeepsLayoutAndViewMode();
    void openCommand_data();
    void openCommand();
    void saveAsWritesDefinitionAndImage();
    void saveOfAnUntitledDefinitionAsksForAName_data();
    void saveOfAnUntitledDefinitionAsksForAName();
    void hexNameReplacesTheLastThreeCharacters_data();
    void hexNameReplacesTheLastThreeCharacters();
    void aFailedSaveChangesNothing();
    void oddDefinitions_data();
    void oddDefinitions();
    void keyTypesBeyondTheLevelKeys();
    void aFailedImageWriteLeavesTheDefinitionUnsaved();
    void aLargeDefinitionOpens();
};

void TfrmMainFileTest::startReadsTheKeyLayout_data() {
    QTest::addColumn<QString>("settings"); // empty: no file
    QTest::addColumn<int>("layout");

    QTest::newRow("no file") << "" << 24;
    QTest::newRow("48") << "[CONFIGURATION]\r\nNumber_of_Keys=48\r\n" << 48;
    QTest::newRow("24") << "[CONFIGURATION]\r\nNumber_of_Keys=24\r\n" << 24;
    QTest::newRow("36") << "[CONFIGURATION]\r\nNumber_of_Keys=36\r\n" << 48;
}

void TfrmMainFileTest::startReadsTheKeyLayout() {
    QFETCH(QString, settings);
    QFETCH(int, layout);

    EditorWindow w({}, [&](EditorWindow& before) {
        if (!settings.isEmpty())
            before.writeSettings("KeywrightTarvo.ini", settings.toStdString());
    });
    QCOMPARE(w.window->GuiKeyLayout(), layout);
    QVERIFY(Tool(w, layout == 48 ? "spbtn48Keys" : "spbtn24Keys")->isChecked());
    QCOMPARE(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - untitled.ckd"));
    QCOMPARE(w.window->SavePath(), std::string("untitled.ckd"));
    QVERIFY(w.window->HexFileParam().empty());
    // Read, not written, at start-up.
    QCOMPARE(Exists(w.settingsFolder() + "/KeywrightTarvo.ini"), !settings.isEmpty());
}

void TfrmMainFileTest::closing_data() {
    QTest::addColumn<bool>("pending");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAs"); // the Save dialog's answer; empty: cancelled
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");

    const int yes = int(Answer::Yes), no = int(Answer::No), cancel = int(Answer::Cancel);
    QTest::newRow("nothing to save") << false << yes << "" << true << false;
    QTest::newRow("Yes saves") << true << yes << "pad.ckd" << true << true;
    QTest::newRow("Yes, Save dialog cancelled") << true << yes << "" << true << false;
    QTest::newRow("Yes, the save fails") << true << yes << "gone/pad.ckd" << false << false;
    QTest::newRow("No") << true << no << "pad.ckd" << true << false;
    QTest::newRow("Cancel") << true << cancel << "pad.ckd" << false << false;
}

void TfrmMainFileTest::closing() {
    QFETCH(bool, pending);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, closes);
    QFETCH(bool, saved);

    EditorWindow w;
    w.window->ChangeGuiLayout(48);
    if (pending)
        Edit(w);
    w.prompter->answers = {Answer(answer)};
    const std::string path = w.home.file(saveAs.toStdString());
    if (!saveAs.isEmpty())
        w.chooser->answers = {QString::fromStdString(path)};

    QCOMPARE(w.window->close(), closes);

    QCOMPARE(w.prompter->questions, pending ? QStringList{kQuestion} : QStringList{});
    QCOMPARE(w.window->isVisible(), !closes);
    QCOMPARE(Exists(path) && Exists(w.home.file("pad.hex")), saved);
    QCOMPARE(w.prompter->errors.size(), saveAs.startsWith(QStringLiteral("gone")) ? 1 : 0);
    // The layout is written when the window closes, and only then.
    const std::string settings = w.settingsFolder() + "/KeywrightTarvo.ini";
    if (closes)
        QCOMPARE(test::readBytes(settings),
                 std::string("[CONFIGURATION]\r\nNumber_of_Keys=48\r\n"));
    else
        QVERIFY(!Exists(settings));
}

void TfrmMainFileTest::newCommand_data() {
    QTest::addColumn<bool>("titled"); // a loaded definition, or an untitled one
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("pendingAfter");

    QTest::newRow("No discards") << true << int(Answer::No) << true << false;
    QTest::newRow("Yes saves first") << true << int(Answer::Yes) << true << false;
    // A cancelled Save dialog does not stop New; the mark stays.
    QTest::newRow("Yes, Save dialog cancelled") << false << int(Answer::Yes) << true << true;
    QTest::newRow("Cancel") << true << int(Answer::Cancel) << false << true;
}

void TfrmMainFileTest::newCommand() {
    QFETCH(bool, titled);
    QFETCH(int, answer);
    QFETCH(bool, reset);
    QFETCH(bool, pendingAfter);

    test::TempFolder files;
    const std::string loaded = files.write("old.ckd", kDefinition);
    EditorWindow w(titled ? loaded : std::string());
    Edit(w);
    w.prompter->answers = {Answer(answer)};

    QTest::mouseClick(Tool(w, "ToolBtnNew"), Qt::LeftButton);

    QCOMPARE(w.prompter->questions, QStringList{kQuestion});
    // Only the untitled definition needs the Save dialog.
    QCOMPARE(w.chooser->shown.size(), std::size_t(titled ? 0 : 1));
    QCOMPARE(Exists(files.file("old.hex")), titled && answer == int(Answer::Yes));
    QCOMPARE(w.window->PendingChanges(), pendingAfter);
    if (!reset) {
        QCOMPARE(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - old.ckd*"));
        QCOMPARE(w.window->HexFileParam(), files.file("old.hex"));
        QCOMPARE(w.codes(), (std::vector<int>{'x', 'y'}));
        return;
    }
    QCOMPARE(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - untitled.ckd"));
    QCOMPARE(w.window->SavePath(), std::string("untitled.ckd"));
    QVERIFY(w.window->HexFileParam().empty());
    QCOMPARE(Tool(w, "ToolBtnSave")->isEnabled(), pendingAfter);
    // Every macro empty, every key normal, key 1 on level 1 shown.
    for (std::uint8_t key : {0, 1, 2}) {
        w.keypad().setKey(key);
        QCOMPARE(int(w.keypad().NumOfElements()), 0);
        QCOMPARE(w.keypad().Keytype(), ktNormal);
        QVERIFY(w.keyButton(key + 1)->icon().isNull());
    }
    QVERIFY(w.keyButton(1)->isChecked());
    QCOMPARE(w.find<QTabBar>(QStringLiteral("TabControlLevel"))->currentIndex(), 0);
    QCOMPARE(w.find<QLabel>(QStringLiteral("lblMacroHeader"))->text(),
             QStringLiteral("Macro for Key 1, Level 1"));
    QCOMPARE(w.cell(0).trimmed(), QString());
    QCOMPARE(w.cursorIndex(), 0);
}

void TfrmMainFileTest::newKeepsLayoutAndViewMode() {
    EditorWindow w;
    w.window->ChangeGuiLayout(48);
    w.keypad().bViewInHex = true;
    // New without pending changes asks nothing.
    QTest::mouseClick(Tool(w, "ToolBtnNew"), Qt::LeftButton);
    QVERIFY(w.prompter->questions.isEmpty());
    QCOMPARE(w.window->GuiKeyLayout(), 48);
    QVERIFY(w.keypad().bViewInHex);
    // New refreshes the port panel.
    w.writeSettings("TarvoLoad.ini", "[Com Port Configuration]\r\nComPort=4\r\n");
    QTest::mouseClick(Tool(w, "ToolBtnNew"), Qt::LeftButton);
    QCOMPARE(w.window->PortPanel()->text(), QStringLiteral("Port: COM4"));
}

void TfrmMainFileTest::openCommand_data() {
    QTest::addColumn<bool>("pending");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("chosen"); // the Open dialog's answer, or cancelled
    QTest::addColumn<bool>("opened");

    QTest::newRow("nothing pending") << false << int(Answer::Yes) << true << true;
    QTest::newRow("No") << true << int(Answer::No) << true << true;
    QTest::newRow("No, Open dialog cancelled") << true << int(Answer::No) << false << false;
    QTest::newRow("Cancel") << true << int(Answer::Cancel) << true << false;
}

void TfrmMainFileTest::openCommand() {
    QFETCH(bool, pending);
    QFETCH(int, answer);
    QFETCH(bool, chosen);
    QFETCH(bool, opened);

    test::TempFolder files;
    const std::string path = files.write("pad.ckd", kDefinition);
    EditorWindow w;
    if (pending)
        Edit(w);
    const QString captionBefore = w.window->windowTitle();
    w.prompter->answers = {Answer(answer)};
    if (chosen)
        w.chooser->answers = {QString::fromStdString(path)};
    // Open refreshes the port panel.
    w.writeSettings("TarvoLoad.ini", "[Com Port Configuration]\r\nComPort=7\r\nComType=R\r\n");
    QTest::mouseClick(w.keyButton(4), Qt::LeftButton);
    w.find<QTabBar>(QStringLiteral("TabControlLevel"))->setCurrentIndex(1);

    QTest::mouseClick(Tool(w, "ToolBtnOpen"), Qt::LeftButton);

    QCOMPARE(w.prompter->questions, pending ? QStringList{kQuestion} : QStringList{});
    const bool dialogShown = !pending || answer == int(Answer::No);
    QCOMPARE(w.chooser->shown.size(), std::size_t(dialogShown ? 1 : 0));
    if (dialogShown) {
        const ScriptedFileChooser::Shown& dialog = w.chooser->shown.front();
        QVERIFY(!dialog.save);
        QCOMPARE(dialog.request.title, QStringLiteral("Open Redefinition File"));
        QCOMPARE(dialog.request.filter, QStringLiteral("Custom Keyboard Definition (*.ckd)|*.ckd"));
        QCOMPARE(dialog.request.filterIndex, 1);
        QCOMPARE(dialog.request.defaultExtension, QStringLiteral("ckd"));
        QCOMPARE(dialog.request.folder,
                 QString::fromStdString(w.settingsFolder() + "/Macro_Files"));
    }
    if (!opened) {
        QCOMPARE(w.window->windowTitle(), captionBefore);
        QCOMPARE(w.window->PendingChanges(), pending);
        QVERIFY(w.window->HexFileParam().empty());
        return;
    }
    QCOMPARE(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - pad.ckd"));
    QCOMPARE(w.window->SavePath(), path);
    QVERIFY(!w.window->PendingChanges());
    QCOMPARE(w.window->GuiKeyLayout(), 48);
    // The loader's argument names the .hex file beside the definition, which
    // Open does not write.
    QCOMPARE(w.window->HexFileParam(), files.file("pad.hex"));
    QVERIFY(!Exists(files.file("pad.hex")));
    QVERIFY(w.keyButton(1)->isChecked());
    QCOMPARE(w.find<QTabBar>(QStringLiteral("TabControlLevel"))->currentIndex(), 0);
    QCOMPARE(w.cell(0), QStringLiteral("a"));
    QVERIFY(!w.keyButton(3)->icon().isNull());
    QCOMPARE(w.window->PortPanel()->text(), QStringLiteral("Port: COM7 (DB9)"));
}

void TfrmMainFileTest::saveAsWritesDefinitionAndImage() {
    test::TempFolder files;
    EditorWindow w;
    Edit(w);
    const std::string path = files.file("pad.ckd");
    w.chooser->answers = {QString::fromStdString(path)};
    // Save does not refresh the port panel.
    const QString panel = w.window->PortPanel()->text();
    w.writeSettings("TarvoLoad.ini", "[Com Port Configuration]\r\nComPort=3\r\n");

    QTest::mouseClick(Tool(w, "ToolBtnSaveAs"), Qt::LeftButton);

    QCOMPARE(w.chooser->shown.size(), std::size_t(1));
    const ScriptedFileChooser::Shown& dialog = w.chooser->shown.front();
    QVERIFY(dialog.save);
    QCOMPARE(dialog.request.title, QStringLiteral("Save Redefinition File"));
    QCOMPARE(dialog.request.filter, QStringLiteral("Custom Keyboard Definition  Files|*.ckd"));
    QCOMPARE(dialog.request.defaultExtension, QStringLiteral("ckd"));
    QCOMPARE(dialog.request.folder, QString::fromStdString(w.settingsFolder() + "/Macro_Files"));
    QCOMPARE(dialog.request.fileName, QStringLiteral("untitled.ckd"));

    QVERIFY(test::readBytes(path).starts_with("[GLOBAL_PARAMETERS]\r\nModel_Number=Tarvo24\r\n"));
    QCOMPARE(test::readBytes(files.file("pad.hex")), ExpectedHexText(w));
    QCOMPARE(w.window->HexFileParam(), files.file("pad.hex"));
    QCOMPARE(w.window->SavePath(), path);
    QCOMPARE(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - pad.ckd"));
    QVERIFY(!w.window->PendingChanges());
    QVERIFY(!Tool(w, "ToolBtnSave")->isEnabled());
    QCOMPARE(w.window->PortPanel()->text(), panel);

    // Now titled: Save writes the same files without a dialog.
    QTest::keyClicks(w.grid(), QStringLiteral("z"));
    QTest::mouseClick(Tool(w, "ToolBtnSave"), Qt::LeftButton);
    QCOMPARE(w.chooser->shown.size(), std::size_t(1));
    QCOMPARE(test::readBytes(files.file("pad.hex")), ExpectedHexText(w));
    QVERIFY(test::readBytes(path).find("Level_1_Codes=78797a") != std::string::npos);
    // The next Save As proposes the current name.
    QTest::mouseClick(Tool(w, "ToolBtnSaveAs"), Qt::LeftButton);
    QCOMPARE(w.chooser->shown.back().request.fileName, QString::fromStdString(path));
}

void TfrmMainFileTest::saveOfAnUntitledDefinitionAsksForAName_data() {
    QTest::addColumn<QString>("saveName"); // "<folder>" stands for a real folder
    QTest::addColumn<bool>("dialog");

    QTest::newRow("untitled.ckd") << "untitled.ckd" << true;
    QTest::newRow("UNTITLED.CKD") << "UNTITLED.CKD" << true;
    QTest::newRow("Untitled.Ckd") << "Untitled.Ckd" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("a file named so in a folder") << "<folder>/untitled.ckd" << false;
    QTest::newRow("pad.ckd") << "<folder>/pad.ckd" << false;
}

void TfrmMainFileTest::saveOfAnUntitledDefinitionAsksForAName() {
    QFETCH(QString, saveName);
    QFETCH(bool, dialog);

    test::TempFolder files;
    EditorWindow w;
    const std::string name =
        saveName.replace(QStringLiteral("<folder>"), QString::fromStdString(files.path()))
            .toStdString();
    w.window->SetSavePath(name);
    Edit(w);

    QTest::mouseClick(Tool(w, "ToolBtnSave"), Qt::LeftButton);

    QCOMPARE(w.chooser->shown.size(), std::size_t(dialog ? 1 : 0));
    if (dialog) {
        QVERIFY(w.chooser->shown.front().save);
        // Cancelled: nothing written, nothing changed.
        QVERIFY(w.window->PendingChanges());
        QVERIFY(w.window->HexFileParam().empty());
    } else {
        QVERIFY(Exists(name));
        QCOMPARE(w.window->HexFileParam(), HexPathFor(name));
        QVERIFY(!w.window->PendingChanges());
    }
}

void TfrmMainFileTest::hexNameReplacesTheLastThreeCharacters_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hexName");

    QTest::newRow("pad.ckd") << "pad.ckd"
                             << "pad.hex";
    QTest::newRow("capital extension") << "Pad.CKD"
                                       << "Pad.hex";
    // The dot goes with the last three characters.
    QTest::newRow("pad.x") << "pad.x"
                           << "pahex";
    QTest::newRow("a longer extension") << "pad.text"
                                        << "pad.thex";
}

void TfrmMainFileTest::hexNameReplacesTheLastThreeCharacters() {
    QFETCH(QString, name);
    QFETCH(QString, hexName);

    test::TempFolder files;
    EditorWindow w;
    Edit(w);
    const std::string path = files.file(name.toStdString());
    w.chooser->answers = {QString::fromStdString(path)};
    QTest::mouseClick(Tool(w, "ToolBtnSaveAs"), Qt::LeftButton);

    const std::string hexPath = files.file(hexName.toStdString());
    QVERIFY(Exists(path));
    QCOMPARE(test::readBytes(hexPath), ExpectedHexText(w));
    QCOMPARE(w.window->HexFileParam(), hexPath);
    QCOMPARE(w.window->windowTitle(), "KeywrightTarvo - " + name);
}

void TfrmMainFileTest::aFailedSaveChangesNothing() {
    test::TempFolder files;
    const std::string loaded = files.write("pad.ckd", kDefinition);
    EditorWindow w(loaded);
    Edit(w);
    // A folder where the definition should go.
    const std::string blocked = files.file("blocked.ckd");
    std::filesystem::create_directories(blocked);
    w.chooser->answers = {QString::fromStdString(blocked)};

    QTest::mouseClick(Tool(w, "ToolBtnSaveAs"), Qt::LeftButton);

    QCOMPARE(w.prompter->errors.size(), 1);
    QVERIFY(w.window->PendingChanges());
    QCOMPARE(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - pad.ckd*"));
    QCOMPARE(w.window->HexFileParam(), files.file("pad.hex"));
    QVERIFY(!Exists(files.file("blocked.hex")));
}

// Files that are odd, of another kind or no files, through Open and through the
// program's argument.
void TfrmMainFileTest::oddDefinitions_data() {
    QTest::addColumn<QByteArray>("content"); // empty: not a file but the path below
    QTest::addColumn<QString>("path");       // for content: the file name to write
    QTest::addColumn<QString>("error");      // "<path>" stands for the path; empty: opens
    QTest::addColumn<QString>("warning");

    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << "pic.ckd"
                               << "Unable to read <path>: it is not a definition file (it holds "
                                  "the control byte 0x1A at offset 6)"
                               << "";
    QTest::newRow("a device") << QByteArray() << "/dev/zero"
                              << "Unable to read <path>: it is not a regular file"
                              << "";
    QTest::newRow("a named pipe") << QByteArray() << "<fifo>"
                                  << "Unable to read <path>: it is not a regular file"
                                  << "";
    QTest::newRow("a bracket line of 2 MB")
        << ("[KEY" + QByteArray(2 * 1024 * 1024, 'y') + "]\r\n") << "long.ckd"
        << "<path>: [KEY" + QString(37, QLatin1Char('y')) + "...] is not a key section"
        << "";
    QTest::newRow("UTF-8 and one stray byte")
        << QByteArray("[KEY0]\r\nLevel_1_Codes=61\r\nLevel_1_Name=\xC3\xA9t\xC3\xA9\r\n"
                      "Level_2_Name=\xE9\r\n")
        << "mixed.ckd"
        << ""
        << "mixed.ckd mixes UTF-8 text with text in another encoding (line 4 is not UTF-8), so "
           "it is read as Windows-1252 throughout: names written in UTF-8 show as other "
           "characters, and saving keeps them so.";
}

void TfrmMainFileTest::oddDefinitions() {
    QFETCH(QByteArray, content);
    QFETCH(QString, path);
    QFETCH(QString, error);
    QFETCH(QString, warning);

    test::TempFolder files;
    std::string file = path.toStdString();
    if (!content.isEmpty()) {
        file = files.write(file, std::string(content.constData(), std::size_t(content.size())));
    } else if (path == QStringLiteral("<fifo>")) {
        file = files.file("pipe.ckd");
        QCOMPARE(::mkfifo(file.c_str(), 0600), 0);
    }
    const QString expectedError =
        QString(error).replace(QStringLiteral("<path>"), QString::fromStdString(file));
    const auto expectOpened = [&](EditorWindow& w, const QString& captionBefore) {
        if (error.isEmpty()) {
            QCOMPARE(w.prompter->errors, QStringList{});
            QCOMPARE(w.window->windowTitle(),
                     "KeywrightTarvo - " + QFileInfo(QString::fromStdString(file)).fileName());
            QCOMPARE(w.codes(), std::vector<int>{'a'});
        } else {
            QCOMPARE(w.prompter->errors, QStringList{expectedError});
            QCOMPARE(w.window->windowTitle(), captionBefore);
            QVERIFY(w.window->HexFileParam().empty());
        }
        // Said once, and only about a file that was read.
        QCOMPARE(w.prompter->warnings, warning.isEmpty() ? QStringList{} : QStringList{warning});
    };

    {
        // The program's argument.
        EditorWindow w(file);
        expectOpened(w, QStringLiteral("KeywrightTarvo"));
    }
    // Open, over an edited definition whose changes are let go.
    EditorWindow w;
    Edit(w);
    const QString captionBefore = w.window->windowTitle();
    w.prompter->answers = {Answer::No};
    w.chooser->answers = {QString::fromStdString(file)};
    QTest::mouseClick(Tool(w, "ToolBtnOpen"), Qt::LeftButton);
    expectOpened(w, captionBefore);
    if (!error.isEmpty()) {
        QVERIFY(w.window->PendingChanges());
        QCOMPARE(w.codes(), (std::vector<int>{'x', 'y'}));
    }
    // Nothing was written beside it.
    if (!content.isEmpty()) {
        QCOMPARE(QByteArray::fromStdString(test::readBytes(file)), content);
        QVERIFY(!Exists(HexPathFor(file)));
    }
    // Saving a mixed file says nothing more.
    if (!warning.isEmpty()) {
        w.window->ChangesPending(true);
        QTest::mouseClick(Tool(w, "ToolBtnSave"), Qt::LeftButton);
        QVERIFY(!w.window->PendingChanges());
        QCOMPARE(w.prompter->warnings.size(), 1);
    }
}

void TfrmMainFileTest::keyTypesBeyondTheLevelKeys() {
    test::TempFolder files;
    const std::string path = files.write("types.ckd", "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=48\r\n"
                                                      "[KEY0]\r\nKeyType=3\r\n"
                                                      "[KEY1]\r\nKeyType=1\r\n"
                                                      "[KEY2]\r\nKeyType=255\r\n"
                                                      "[KEY3]\r\nKeyType=2\r\n"
                                                      "[KEY4]\r\nKeyType=-1\r\n");
    for (int route = 0; route < 2; ++route) {
        EditorWindow w(route == 0 ? path : std::string());
        if (route == 1) {
            w.chooser->answers = {QString::fromStdString(path)};
            QTest::mouseClick(Tool(w, "ToolBtnOpen"), Qt::LeftButton);
        }
        QVERIFY(w.prompter->errors.isEmpty());
        // Only the level keys have a picture.
        QVERIFY(w.keyButton(1)->icon().isNull());
        QVERIFY(!w.keyButton(2)->icon().isNull());
        QVERIFY(w.keyButton(3)->icon().isNull());
        QVERIFY(!w.keyButton(4)->icon().isNull());
        QVERIFY(w.keyButton(5)->icon().isNull());
        // The 24-key layout shows its keys afresh.
        QTest::mouseClick(Tool(w, "spbtn24Keys"), Qt::LeftButton);
        QVERIFY(w.keyButton(1)->icon().isNull());
        QTest::mouseClick(Tool(w, "spbtn48Keys"), Qt::LeftButton);
    }

    // Saved, the values stay; the key-type menu shows neither item checked.
    EditorWindow w(path);
    w.window->ChangesPending(true);
    QTest::mouseClick(Tool(w, "ToolBtnSave"), Qt::LeftButton);
    QVERIFY(!w.window->PendingChanges());
    const std::string saved = test::readBytes(path);
    QVERIFY(saved.find("[KEY0]\r\nKeyType=3\r\n") != std::string::npos);
    QVERIFY(saved.find("[KEY2]\r\nKeyType=255\r\n") != std::string::npos);
    QVERIFY(saved.find("[KEY4]\r\nKeyType=255\r\n") != std::string::npos);
    auto* menu = w.find<QMenu>(QStringLiteral("popmenuKeyType"));
    QTimer::singleShot(0, menu, [menu] { menu->close(); });
    QTest::mouseClick(w.keyButton(1), Qt::RightButton);
    QVERIFY(!w.find<QAction>(QStringLiteral("ShiftKeyMenuItem"))->isChecked());
    QVERIFY(!w.find<QAction>(QStringLiteral("ToggleKeyMenuItem"))->isChecked());
}

void TfrmMainFileTest::aFailedImageWriteLeavesTheDefinitionUnsaved() {
    test::TempFolder files;
    const std::string path = files.write("t.ckd", kDefinition);
    const std::string hex = files.write("t.hex", "old image");
    QCOMPARE(::chmod(hex.c_str(), 0444), 0);
    EditorWindow w(path);
    Edit(w);

    QTest::mouseClick(Tool(w, "ToolBtnSave"), Qt::LeftButton);

    QCOMPARE(w.prompter->errors, QStringList{QString::fromStdString("Unable to write to " + hex +
                                                                    ": Permission denied")});
    QVERIFY(w.window->PendingChanges());
    QCOMPARE(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - t.ckd*"));
    QVERIFY(Tool(w, "ToolBtnSave")->isEnabled());
    QCOMPARE(test::readBytes(hex), std::string("old image"));
    // The definition holds the edit, so Download must not send the old image.
    QVERIFY(test::readBytes(path).find("Level_1_Codes=7879") != std::string::npos);
    QTest::mouseClick(Tool(w, "ToolBtnDownload"), Qt::LeftButton);
    QCOMPARE(w.prompter->errors.last(),
             QStringLiteral("You must save your file before downloading it to the keypad."));
    QVERIFY(w.starter->started.empty());
    // Closing asks, and a save that fails again keeps the window open.
    w.prompter->answers = {Answer::Yes};
    QVERIFY(!w.window->close());

    // Save As under another name: the caption follows the definition written.
    const std::string other = files.file("u.ckd");
    QCOMPARE(::mkfifo(files.file("u.hex").c_str(), 0600), 0);
    w.chooser->answers = {QString::fromStdString(other)};
    QTest::mouseClick(Tool(w, "ToolBtnSaveAs"), Qt::LeftButton);
    QCOMPARE(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - u.ckd*"));
    QVERIFY(w.window->PendingChanges());

    // Once the image can be written, Save saves and Download sends it.
    QCOMPARE(::chmod(hex.c_str(), 0644), 0);
    w.chooser->answers = {QString::fromStdString(path)};
    QTest::mouseClick(Tool(w, "ToolBtnSaveAs"), Qt::LeftButton);
    QVERIFY(!w.window->PendingChanges());
    QCOMPARE(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - t.ckd"));
    QCOMPARE(test::readBytes(hex), ExpectedHexText(w));
    QTest::mouseClick(Tool(w, "ToolBtnDownload"), Qt::LeftButton);
    QCOMPARE(w.starter->started.size(), std::size_t(1));
    QCOMPARE(w.starter->started.front().arguments, QStringList{QString::fromStdString(hex)});
}

void TfrmMainFileTest::aLargeDefinitionOpens() {
    // 160,000 sections, a few megabytes.
    std::string text = "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=48\r\n";
    for (int n = 0; n < 160000; ++n)
        text += "[KEY" + std::to_string(n) + "]\r\nKeyType=0\r\n";
    test::TempFolder files;
    EditorWindow w;
    w.chooser->answers = {QString::fromStdString(files.write("big.ckd", text))};
    QTest::mouseClick(Tool(w, "ToolBtnOpen"), Qt::LeftButton);
    QVERIFY(w.prompter->errors.isEmpty());
    QCOMPARE(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - big.ckd"));
    QCOMPARE(w.window->GuiKeyLayout(), 48);
}

} // namespace tarvo::editor

QTEST_MAIN(tarvo::editor::TfrmMainFileTest)
#include "TfrmMainFileTest.moc"
