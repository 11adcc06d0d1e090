// The main window's file commands: start-up with the editor settings file,
// New, Open, Save, Save As and closing, with scripted dialogs and answers.
#include "tests/editor/window/EditorWindowFixture.h"
#include "tests/support/CaseName.h"

#include "editor/files/UserDataImage.h"
#include "tests/support/TestSystem.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTest>

#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

using tarvo::test::EditorWindow;
using tarvo::test::ScriptedFileDialogs;

namespace tarvo::editor {

namespace {

using Answer = MessageAnswer;

const QString kQuestion = QStringLiteral("Do you wish to save changes to your custom definition?");

// A 48-key definition: key 1 level 1 holds "ab", key 3 is a Shift Level key.
const char kFileTestDefinition[] = "[GLOBAL_PARAMETERS]\r\n"
                                   "Number_Of_Keys=48\r\n"
                                   "[KEY0]\r\n"
                                   "Level_1_Codes=6162\r\n"
                                   "[KEY2]\r\n"
                                   "KeyType=1\r\n";

bool Exists(const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(path));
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

struct StartReadsTheKeyLayoutCase {
    const char* name;
    QString settings; // empty: no file
    int layout;
};

std::vector<StartReadsTheKeyLayoutCase> StartReadsTheKeyLayoutCases() {
    return {
        {"no file", "", 24},
        {"48", "[CONFIGURATION]\r\nNumber_of_Keys=48\r\n", 48},
        {"24", "[CONFIGURATION]\r\nNumber_of_Keys=24\r\n", 24},
        {"36", "[CONFIGURATION]\r\nNumber_of_Keys=36\r\n", 48},
    };
}

class StartReadsTheKeyLayoutTest : public ::testing::TestWithParam<StartReadsTheKeyLayoutCase> {};

TEST_P(StartReadsTheKeyLayoutTest, StartReadsTheKeyLayout) {
    QString settings = GetParam().settings;
    int layout = GetParam().layout;

    EditorWindow w({}, [&](EditorWindow& before) {
        if (!settings.isEmpty())
            before.writeSettings("KeywrightTarvo.ini", settings.toStdString());
    });
    ASSERT_EQ(w.window->GuiKeyLayout(), layout);
    ASSERT_TRUE(w.tool(layout == 48 ? "spbtn48Keys" : "spbtn24Keys")->isChecked());
    ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - untitled.ckd"));
    ASSERT_EQ(w.window->SavePath(), std::string("untitled.ckd"));
    ASSERT_TRUE(w.window->HexFileParam().empty());
    // Read, not written, at start-up.
    ASSERT_EQ(Exists(w.settingsFolder() + "/KeywrightTarvo.ini"), !settings.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(TfrmMainFile, StartReadsTheKeyLayoutTest,
                         ::testing::ValuesIn(StartReadsTheKeyLayoutCases()),
                         test::CaseNameOf<StartReadsTheKeyLayoutCase>);

struct ClosingCase {
    const char* name;
    bool pending;
    int answer;
    QString saveAs; // the Save dialog's answer; empty: cancelled
    bool closes;
    bool saved;
};

std::vector<ClosingCase> ClosingCases() {
    const int yes = int(Answer::Yes), no = int(Answer::No), cancel = int(Answer::Cancel);
    return {
        {"nothing to save", false, yes, "", true, false},
        {"Yes saves", true, yes, "pad.ckd", true, true},
        {"Yes, Save dialog cancelled", true, yes, "", true, false},
        {"Yes, the save fails", true, yes, "gone/pad.ckd", false, false},
        {"No", true, no, "pad.ckd", true, false},
        {"Cancel", true, cancel, "pad.ckd", false, false},
    };
}

class ClosingTest : public ::testing::TestWithParam<ClosingCase> {};

TEST_P(ClosingTest, Closing) {
    bool pending = GetParam().pending;
    int answer = GetParam().answer;
    QString saveAs = GetParam().saveAs;
    bool closes = GetParam().closes;
    bool saved = GetParam().saved;

    EditorWindow w;
    w.window->ChangeGuiLayout(48);
    if (pending)
        Edit(w);
    w.prompter->answers = {Answer(answer)};
    const std::string path = w.home.file(saveAs.toStdString());
    if (!saveAs.isEmpty())
        w.chooser->answers = {path};

    ASSERT_EQ(w.window->close(), closes);

    ASSERT_EQ(w.questions(), pending ? QStringList{kQuestion} : QStringList{});
    ASSERT_EQ(w.window->isVisible(), !closes);
    ASSERT_EQ(Exists(path) && Exists(w.home.file("pad.hex")), saved);
    ASSERT_EQ(w.errors().size(), saveAs.startsWith(QStringLiteral("gone")) ? 1 : 0);
    // The layout is written when the window closes, and only then.
    const std::string settings = w.settingsFolder() + "/KeywrightTarvo.ini";
    if (closes)
        ASSERT_EQ(test::readBytes(settings),
                  std::string("[CONFIGURATION]\r\nNumber_of_Keys=48\r\n"));
    else
        ASSERT_FALSE(Exists(settings));
}

INSTANTIATE_TEST_SUITE_P(TfrmMainFile, ClosingTest, ::testing::ValuesIn(ClosingCases()),
                         test::CaseNameOf<ClosingCase>);

struct NewCommandCase {
    const char* name;
    bool titled; // a loaded definition, or an untitled one
    int answer;
    bool reset;
    bool pendingAfter;
};

std::vector<NewCommandCase> NewCommandCases() {
    return {
        {"No discards", true, int(Answer::No), true, false},
        {"Yes saves first", true, int(Answer::Yes), true, false},
        // A cancelled Save dialog does not stop New; the mark stays.
        {"Yes, Save dialog cancelled", false, int(Answer::Yes), true, true},
        {"Cancel", true, int(Answer::Cancel), false, true},
    };
}

class NewCommandTest : public ::testing::TestWithParam<NewCommandCase> {};

TEST_P(NewCommandTest, NewCommand) {
    bool titled = GetParam().titled;
    int answer = GetParam().answer;
    bool reset = GetParam().reset;
    bool pendingAfter = GetParam().pendingAfter;

    test::TempFolder files;
    const std::string loaded = files.write("old.ckd", kFileTestDefinition);
    EditorWindow w(titled ? loaded : std::string());
    Edit(w);
    w.prompter->answers = {Answer(answer)};

    QTest::mouseClick(w.tool("ToolBtnNew"), Qt::LeftButton);

    ASSERT_EQ(w.questions(), QStringList{kQuestion});
    // Only the untitled definition needs the Save dialog.
    ASSERT_EQ(w.chooser->shown.size(), std::size_t(titled ? 0 : 1));
    ASSERT_EQ(Exists(files.file("old.hex")), titled && answer == int(Answer::Yes));
    ASSERT_EQ(w.window->PendingChanges(), pendingAfter);
    if (!reset) {
        ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - old.ckd*"));
        ASSERT_EQ(w.window->HexFileParam(), files.file("old.hex"));
        ASSERT_EQ(w.codes(), (std::vector<int>{'x', 'y'}));
        return;
    }
    ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - untitled.ckd"));
    ASSERT_EQ(w.window->SavePath(), std::string("untitled.ckd"));
    ASSERT_TRUE(w.window->HexFileParam().empty());
    ASSERT_EQ(w.tool("ToolBtnSave")->isEnabled(), pendingAfter);
    // Every macro empty, every key normal, key 1 on level 1 shown.
    for (std::uint8_t key : {0, 1, 2}) {
        w.keypad().setKey(key);
        ASSERT_EQ(int(w.keypad().NumOfElements()), 0);
        ASSERT_EQ(w.keypad().Keytype(), ktNormal);
        ASSERT_TRUE(w.keyButton(key + 1)->icon().isNull());
    }
    ASSERT_TRUE(w.keyButton(1)->isChecked());
    ASSERT_EQ(w.find<QTabBar>(QStringLiteral("TabControlLevel"))->currentIndex(), 0);
    ASSERT_EQ(w.find<QLabel>(QStringLiteral("lblMacroHeader"))->text(),
              QStringLiteral("Macro for Key 1, Level 1"));
    ASSERT_EQ(w.cell(0).trimmed(), QString());
    ASSERT_EQ(w.cursorIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(TfrmMainFile, NewCommandTest, ::testing::ValuesIn(NewCommandCases()),
                         test::CaseNameOf<NewCommandCase>);

TEST(TfrmMainFileTest, NewKeepsLayoutAndViewMode) {
    EditorWindow w;
    w.window->ChangeGuiLayout(48);
    w.keypad().bViewInHex = true;
    // New without pending changes asks nothing.
    QTest::mouseClick(w.tool("ToolBtnNew"), Qt::LeftButton);
    ASSERT_TRUE(w.questions().isEmpty());
    ASSERT_EQ(w.window->GuiKeyLayout(), 48);
    ASSERT_TRUE(w.keypad().bViewInHex);
    // New refreshes the port panel.
    w.writeSettings("TarvoLoad.ini", "[Com Port Configuration]\r\nComPort=4\r\n");
    QTest::mouseClick(w.tool("ToolBtnNew"), Qt::LeftButton);
    ASSERT_EQ(w.window->PortPanel()->text(), QStringLiteral("Port: COM4"));
}

struct OpenCommandCase {
    const char* name;
    bool pending;
    int answer;
    bool chosen; // the Open dialog's answer, or cancelled
    bool opened;
};

std::vector<OpenCommandCase> OpenCommandCases() {
    return {
        {"nothing pending", false, int(Answer::Yes), true, true},
        {"No", true, int(Answer::No), true, true},
        {"No, Open dialog cancelled", true, int(Answer::No), false, false},
        {"Cancel", true, int(Answer::Cancel), true, false},
    };
}

class OpenCommandTest : public ::testing::TestWithParam<OpenCommandCase> {};

TEST_P(OpenCommandTest, OpenCommand) {
    bool pending = GetParam().pending;
    int answer = GetParam().answer;
    bool chosen = GetParam().chosen;
    bool opened = GetParam().opened;

    test::TempFolder files;
    const std::string path = files.write("pad.ckd", kFileTestDefinition);
    EditorWindow w;
    if (pending)
        Edit(w);
    const QString captionBefore = w.window->windowTitle();
    w.prompter->answers = {Answer(answer)};
    if (chosen)
        w.chooser->answers = {path};
    // Open refreshes the port panel.
    w.writeSettings("TarvoLoad.ini", "[Com Port Configuration]\r\nComPort=7\r\nComType=R\r\n");
    QTest::mouseClick(w.keyButton(4), Qt::LeftButton);
    w.find<QTabBar>(QStringLiteral("TabControlLevel"))->setCurrentIndex(1);

    QTest::mouseClick(w.tool("ToolBtnOpen"), Qt::LeftButton);

    ASSERT_EQ(w.questions(), pending ? QStringList{kQuestion} : QStringList{});
    const bool dialogShown = !pending || answer == int(Answer::No);
    ASSERT_EQ(w.chooser->shown.size(), std::size_t(dialogShown ? 1 : 0));
    if (dialogShown) {
        const ScriptedFileDialogs::Shown& dialog = w.chooser->shown.front();
        ASSERT_FALSE(dialog.save);
        ASSERT_EQ(dialog.request.title, "Open Redefinition File");
        ASSERT_EQ(dialog.request.filters,
                  (std::vector<FileFilter>{{"Custom Keyboard Definition (*.ckd)", "*.ckd"}}));
        ASSERT_EQ(dialog.request.filterIndex, 1);
        ASSERT_EQ(dialog.request.defaultExtension, "ckd");
        ASSERT_EQ(dialog.request.folder, w.settingsFolder() + "/Macro_Files");
    }
    if (!opened) {
        ASSERT_EQ(w.window->windowTitle(), captionBefore);
        ASSERT_EQ(w.window->PendingChanges(), pending);
        ASSERT_TRUE(w.window->HexFileParam().empty());
        return;
    }
    ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - pad.ckd*"));
    ASSERT_EQ(w.window->SavePath(), path);
    ASSERT_EQ(w.window->GuiKeyLayout(), 48);
    // The loader's argument names the .hex file beside the definition, which
    // Open does not write; without one the definition is marked changed.
    ASSERT_EQ(w.window->HexFileParam(), files.file("pad.hex"));
    ASSERT_FALSE(Exists(files.file("pad.hex")));
    ASSERT_TRUE(w.window->PendingChanges());
    ASSERT_EQ(w.warnings(), QStringList{QString::fromStdString(
                                StaleImageNote(ImageFileState::Missing, files.file("pad.hex")))});
    ASSERT_TRUE(w.keyButton(1)->isChecked());
    ASSERT_EQ(w.find<QTabBar>(QStringLiteral("TabControlLevel"))->currentIndex(), 0);
    ASSERT_EQ(w.cell(0), QStringLiteral("a"));
    ASSERT_TRUE(!w.keyButton(3)->icon().isNull());
    ASSERT_EQ(w.window->PortPanel()->text(), QStringLiteral("Port: COM7 (DB9)"));
}

INSTANTIATE_TEST_SUITE_P(TfrmMainFile, OpenCommandTest, ::testing::ValuesIn(OpenCommandCases()),
                         test::CaseNameOf<OpenCommandCase>);

// The .hex file beside a definition opened with Open or from the command
// line: anything but the image a save writes is told about and marks the
// definition changed, so that Save writes both files; Open itself writes
// nothing.
TEST(TfrmMainFileTest, OpenChecksTheImageBesideTheDefinition) {
    enum class Image { Saved, Missing, AByteChanged, CutByALine, CutInALine, ALineMore, Folder };
    const struct {
        const char* what;
        Image image;
        ImageFileState state;
    } cases[] = {
        {"as saved", Image::Saved, ImageFileState::Current},
        {"missing", Image::Missing, ImageFileState::Missing},
        {"a byte changed", Image::AByteChanged, ImageFileState::Different},
        {"cut by a line", Image::CutByALine, ImageFileState::Different},
        {"cut in a line", Image::CutInALine, ImageFileState::Different},
        {"a line more", Image::ALineMore, ImageFileState::Different},
        {"a folder", Image::Folder, ImageFileState::Unreadable},
    };
    for (const auto& c : cases) {
        for (const bool fromCommandLine : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (fromCommandLine ? ", command line" : ", Open"));
            test::TempFolder files;
            const std::string path = files.write("pad.ckd", kFileTestDefinition);
            const std::string hex = files.file("pad.hex");
            // A save of a 48-key definition with a Shift Level key.
            const std::string saved = test::SaveWithImage(path);
            ASSERT_FALSE(saved.empty());
            std::string spoilt = saved;
            switch (c.image) {
            case Image::Saved:
                break;
            case Image::Missing:
                std::filesystem::remove(hex);
                break;
            case Image::AByteChanged:
                spoilt[2] = '1';
                break;
            case Image::CutByALine:
                spoilt.resize(saved.size() - 6);
                break;
            case Image::CutInALine:
                spoilt.resize(saved.size() - 3);
                break;
            case Image::ALineMore:
                spoilt += "\"00\"\r\n";
                break;
            case Image::Folder:
                std::filesystem::remove(hex);
                std::filesystem::create_directory(hex);
                break;
            }
            if (c.image != Image::Missing && c.image != Image::Folder)
                test::writeBytes(hex, spoilt);

            EditorWindow w(fromCommandLine ? path : std::string());
            if (!fromCommandLine) {
                w.chooser->answers = {path};
                QTest::mouseClick(w.tool("ToolBtnOpen"), Qt::LeftButton);
            }
            ASSERT_EQ(w.window->SavePath(), path);
            EXPECT_TRUE(w.errors().isEmpty());
            if (c.state == ImageFileState::Current) {
                EXPECT_TRUE(w.warnings().isEmpty());
                EXPECT_FALSE(w.window->PendingChanges());
                EXPECT_FALSE(w.tool("ToolBtnSave")->isEnabled());
                EXPECT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - pad.ckd"));
                continue;
            }
            EXPECT_EQ(w.warnings(),
                      QStringList{QString::fromStdString(StaleImageNote(c.state, hex))});
            EXPECT_TRUE(w.window->PendingChanges());
            EXPECT_TRUE(w.tool("ToolBtnSave")->isEnabled());
            EXPECT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - pad.ckd*"));
            if (c.image == Image::Missing) {
                EXPECT_FALSE(Exists(hex)) << "Open writes nothing";
            } else if (c.image != Image::Folder) {
                EXPECT_EQ(test::readBytes(hex), spoilt) << "Open writes nothing";
            }

            // No undo reaches a state whose image is on disk.
            QTest::keyClicks(w.grid(), QStringLiteral("q"));
            QTest::keyClick(w.grid(), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(w.window->PendingChanges());
            if (c.image == Image::Folder)
                continue;
            QTest::mouseClick(w.tool("ToolBtnSave"), Qt::LeftButton);
            EXPECT_TRUE(w.errors().isEmpty());
            EXPECT_FALSE(w.window->PendingChanges());
            EXPECT_EQ(test::readBytes(hex), saved);
        }
    }
}

TEST(TfrmMainFileTest, SaveAsWritesDefinitionAndImage) {
    test::TempFolder files;
    EditorWindow w;
    Edit(w);
    const std::string path = files.file("pad.ckd");
    w.chooser->answers = {path};
    // Save does not refresh the port panel.
    const QString panel = w.window->PortPanel()->text();
    w.writeSettings("TarvoLoad.ini", "[Com Port Configuration]\r\nComPort=3\r\n");

    QTest::mouseClick(w.tool("ToolBtnSaveAs"), Qt::LeftButton);

    ASSERT_EQ(w.chooser->shown.size(), std::size_t(1));
    const ScriptedFileDialogs::Shown& dialog = w.chooser->shown.front();
    ASSERT_TRUE(dialog.save);
    ASSERT_EQ(dialog.request.title, "Save Redefinition File");
    ASSERT_EQ(dialog.request.filters,
              (std::vector<FileFilter>{{"Custom Keyboard Definition  Files", "*.ckd"}}));
    ASSERT_EQ(dialog.request.defaultExtension, "ckd");
    ASSERT_EQ(dialog.request.folder, w.settingsFolder() + "/Macro_Files");
    ASSERT_EQ(dialog.request.fileName, "untitled.ckd");

    ASSERT_TRUE(
        test::readBytes(path).starts_with("[GLOBAL_PARAMETERS]\r\nModel_Number=Tarvo24\r\n"));
    ASSERT_EQ(test::readBytes(files.file("pad.hex")), ExpectedHexText(w));
    ASSERT_EQ(w.window->HexFileParam(), files.file("pad.hex"));
    ASSERT_EQ(w.window->SavePath(), path);
    ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - pad.ckd"));
    ASSERT_TRUE(!w.window->PendingChanges());
    ASSERT_TRUE(!w.tool("ToolBtnSave")->isEnabled());
    ASSERT_EQ(w.window->PortPanel()->text(), panel);

    // Now titled: Save writes the same files without a dialog.
    QTest::keyClicks(w.grid(), QStringLiteral("z"));
    QTest::mouseClick(w.tool("ToolBtnSave"), Qt::LeftButton);
    ASSERT_EQ(w.chooser->shown.size(), std::size_t(1));
    ASSERT_EQ(test::readBytes(files.file("pad.hex")), ExpectedHexText(w));
    ASSERT_TRUE(test::readBytes(path).find("Level_1_Codes=78797a") != std::string::npos);
    // The next Save As proposes the current name.
    QTest::mouseClick(w.tool("ToolBtnSaveAs"), Qt::LeftButton);
    ASSERT_EQ(w.chooser->shown.back().request.fileName, path);
}

struct SaveOfAnUntitledDefinitionAsksForANameCase {
    const char* name;
    QString saveName; // "<folder>" stands for a real folder
    bool dialog;
};

std::vector<SaveOfAnUntitledDefinitionAsksForANameCase>
SaveOfAnUntitledDefinitionAsksForANameCases() {
    return {
        {"untitled.ckd", "untitled.ckd", true},
        {"UNTITLED.CKD", "UNTITLED.CKD", true},
        {"Untitled.Ckd", "Untitled.Ckd", true},
        {"empty", "", true},
        {"a file named so in a folder", "<folder>/untitled.ckd", false},
        {"pad.ckd", "<folder>/pad.ckd", false},
    };
}

class SaveOfAnUntitledDefinitionAsksForANameTest
    : public ::testing::TestWithParam<SaveOfAnUntitledDefinitionAsksForANameCase> {};

TEST_P(SaveOfAnUntitledDefinitionAsksForANameTest, SaveOfAnUntitledDefinitionAsksForAName) {
    QString saveName = GetParam().saveName;
    bool dialog = GetParam().dialog;

    test::TempFolder files;
    EditorWindow w;
    const std::string name =
        saveName.replace(QStringLiteral("<folder>"), QString::fromStdString(files.path()))
            .toStdString();
    w.window->SetSavePath(name);
    Edit(w);

    QTest::mouseClick(w.tool("ToolBtnSave"), Qt::LeftButton);

    ASSERT_EQ(w.chooser->shown.size(), std::size_t(dialog ? 1 : 0));
    if (dialog) {
        ASSERT_TRUE(w.chooser->shown.front().save);
        // Cancelled: nothing written, nothing changed.
        ASSERT_TRUE(w.window->PendingChanges());
        ASSERT_TRUE(w.window->HexFileParam().empty());
    } else {
        ASSERT_TRUE(Exists(name));
        ASSERT_EQ(w.window->HexFileParam(), HexPathFor(name));
        ASSERT_TRUE(!w.window->PendingChanges());
    }
}

INSTANTIATE_TEST_SUITE_P(TfrmMainFile, SaveOfAnUntitledDefinitionAsksForANameTest,
                         ::testing::ValuesIn(SaveOfAnUntitledDefinitionAsksForANameCases()),
                         test::CaseNameOf<SaveOfAnUntitledDefinitionAsksForANameCase>);

struct HexNameReplacesTheLastThreeCharactersCase {
    const char* name;
    QString fileName;
    QString hexName;
};

std::vector<HexNameReplacesTheLastThreeCharactersCase>
HexNameReplacesTheLastThreeCharactersCases() {
    return {
        {"pad.ckd", "pad.ckd", "pad.hex"},
        {"capital extension", "Pad.CKD", "Pad.hex"},
        // The dot goes with the last three characters.
        {"pad.x", "pad.x", "pahex"},
        {"a longer extension", "pad.text", "pad.thex"},
    };
}

class HexNameReplacesTheLastThreeCharactersTest
    : public ::testing::TestWithParam<HexNameReplacesTheLastThreeCharactersCase> {};

TEST_P(HexNameReplacesTheLastThreeCharactersTest, HexNameReplacesTheLastThreeCharacters) {
    QString name = GetParam().fileName;
    QString hexName = GetParam().hexName;

    test::TempFolder files;
    EditorWindow w;
    Edit(w);
    const std::string path = files.file(name.toStdString());
    w.chooser->answers = {path};
    QTest::mouseClick(w.tool("ToolBtnSaveAs"), Qt::LeftButton);

    const std::string hexPath = files.file(hexName.toStdString());
    ASSERT_TRUE(Exists(path));
    ASSERT_EQ(test::readBytes(hexPath), ExpectedHexText(w));
    ASSERT_EQ(w.window->HexFileParam(), hexPath);
    ASSERT_EQ(w.window->windowTitle(), "KeywrightTarvo - " + name);
}

INSTANTIATE_TEST_SUITE_P(TfrmMainFile, HexNameReplacesTheLastThreeCharactersTest,
                         ::testing::ValuesIn(HexNameReplacesTheLastThreeCharactersCases()),
                         test::CaseNameOf<HexNameReplacesTheLastThreeCharactersCase>);

TEST(TfrmMainFileTest, AFailedSaveChangesNothing) {
    test::TempFolder files;
    const std::string loaded = files.write("pad.ckd", kFileTestDefinition);
    EditorWindow w(loaded);
    Edit(w);
    // A folder where the definition should go.
    const std::string blocked = files.file("blocked.ckd");
    std::filesystem::create_directories(blocked);
    w.chooser->answers = {blocked};

    QTest::mouseClick(w.tool("ToolBtnSaveAs"), Qt::LeftButton);

    ASSERT_EQ(w.errors().size(), 1);
    ASSERT_TRUE(w.window->PendingChanges());
    ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - pad.ckd*"));
    ASSERT_EQ(w.window->HexFileParam(), files.file("pad.hex"));
    ASSERT_FALSE(Exists(files.file("blocked.hex")));
}

// Files that are odd, of another kind or no files, through Open and through the
// program's argument.
struct OddDefinitionsCase {
    const char* name;
    QByteArray content; // empty: not a file but the path below
    QString path;       // for content: the file name to write
    QString error;      // "<path>" stands for the path; empty: opens
    QString warning;
};

std::vector<OddDefinitionsCase> OddDefinitionsCases() {
    return {
        {"a picture", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "pic.ckd",
         "Unable to read <path>: it is not a definition file (it holds "
         "the control byte 0x1A at offset 6)",
         ""},
#ifndef _WIN32
        {"a device", QByteArray(), "/dev/zero", "Unable to read <path>: it is not a regular file",
         ""},
        {"a named pipe", QByteArray(), "<fifo>", "Unable to read <path>: it is not a regular file",
         ""},
#endif
        {"a bracket line of 2 MB", ("[KEY" + QByteArray(2 * 1024 * 1024, 'y') + "]\r\n"),
         "long.ckd", "<path>: [KEY" + QString(37, QLatin1Char('y')) + "...] is not a key section",
         ""},
        {"prose", QByteArray("Pad for the front desk.\nKey 1 says hello.\n"), "notes.ckd",
         "Unable to read <path>: it is not a definition file (it has no [section] line)", ""},
#ifdef __linux__
        {"a file of the system with no size", QByteArray(), "/proc/self/status",
         "Unable to read <path>: it is not a definition file (it has no [section] line)", ""},
#endif
        {"a section line without its bracket",
         QByteArray("[KEY0]\r\nLevel_1_Codes=61\r\n[KEY1\r\nLevel_1_Codes=62\r\n"), "unclosed.ckd",
         "",
         "unclosed.ckd: line 3 ([KEY1) has no closing ']': it opens no section, and the lines "
         "under it are not read as a section of their own."},
        {"UTF-8 and one stray byte",
         QByteArray("[KEY0]\r\nLevel_1_Codes=61\r\nLevel_1_Name=\xC3\xA9t\xC3\xA9\r\n"
                    "Level_2_Name=\xE9\r\n"),
         "mixed.ckd", "",
         "mixed.ckd mixes UTF-8 text with text in another encoding (line 4 is not UTF-8), so "
         "it is read as Windows-1252 throughout: names written in UTF-8 show as other "
         "characters, and saving keeps them so."},
    };
}

class OddDefinitionsTest : public ::testing::TestWithParam<OddDefinitionsCase> {};

TEST_P(OddDefinitionsTest, OddDefinitions) {
    QByteArray content = GetParam().content;
    QString path = GetParam().path;
    QString error = GetParam().error;
    QString warning = GetParam().warning;

    test::TempFolder files;
    std::string file = path.toStdString();
    if (!content.isEmpty()) {
        file = files.write(file, std::string(content.constData(), std::size_t(content.size())));
    } else if (path == QStringLiteral("<fifo>")) {
        file = files.file("pipe.ckd");
        ASSERT_EQ(tarvo::test::MakeNamedPipe(file), 0);
    }
    const QString expectedError =
        QString(error).replace(QStringLiteral("<path>"), QString::fromStdString(file));
    const auto expectOpened = [&](EditorWindow& w, const QString& captionBefore) {
        if (error.isEmpty()) {
            ASSERT_EQ(w.errors(), QStringList{});
            // Changed: there is no .hex file beside it.
            ASSERT_EQ(w.window->windowTitle(),
                      "KeywrightTarvo - " + QFileInfo(QString::fromStdString(file)).fileName() +
                          "*");
            ASSERT_EQ(w.codes(), std::vector<int>{'a'});
            // Said once, and only about a file that was read.
            QStringList warnings;
            if (!warning.isEmpty())
                warnings << warning;
            warnings << QString::fromStdString(
                StaleImageNote(ImageFileState::Missing, HexPathFor(file)));
            ASSERT_EQ(w.warnings(), warnings);
        } else {
            ASSERT_EQ(w.errors(), QStringList{expectedError});
            ASSERT_EQ(w.window->windowTitle(), captionBefore);
            ASSERT_TRUE(w.window->HexFileParam().empty());
            ASSERT_EQ(w.warnings(), QStringList{});
        }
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
    w.chooser->answers = {file};
    QTest::mouseClick(w.tool("ToolBtnOpen"), Qt::LeftButton);
    expectOpened(w, captionBefore);
    if (!error.isEmpty()) {
        ASSERT_TRUE(w.window->PendingChanges());
        ASSERT_EQ(w.codes(), (std::vector<int>{'x', 'y'}));
    }
    // Nothing was written beside it.
    if (!content.isEmpty()) {
        ASSERT_EQ(QByteArray::fromStdString(test::readBytes(file)), content);
        ASSERT_FALSE(Exists(HexPathFor(file)));
    }
    // Saving a mixed file says nothing more.
    if (!warning.isEmpty()) {
        const qsizetype warned = w.warnings().size();
        QTest::mouseClick(w.tool("ToolBtnSave"), Qt::LeftButton);
        ASSERT_TRUE(!w.window->PendingChanges());
        ASSERT_EQ(w.warnings().size(), warned);
    }
}

INSTANTIATE_TEST_SUITE_P(TfrmMainFile, OddDefinitionsTest,
                         ::testing::ValuesIn(OddDefinitionsCases()),
                         test::CaseNameOf<OddDefinitionsCase>);

TEST(TfrmMainFileTest, KeyTypesBeyondTheLevelKeys) {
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
            w.chooser->answers = {path};
            QTest::mouseClick(w.tool("ToolBtnOpen"), Qt::LeftButton);
        }
        ASSERT_TRUE(w.errors().isEmpty());
        // Only the level keys have a picture.
        ASSERT_TRUE(w.keyButton(1)->icon().isNull());
        ASSERT_TRUE(!w.keyButton(2)->icon().isNull());
        ASSERT_TRUE(w.keyButton(3)->icon().isNull());
        ASSERT_TRUE(!w.keyButton(4)->icon().isNull());
        ASSERT_TRUE(w.keyButton(5)->icon().isNull());
        // The 24-key layout shows its keys afresh.
        QTest::mouseClick(w.tool("spbtn24Keys"), Qt::LeftButton);
        ASSERT_TRUE(w.keyButton(1)->icon().isNull());
        QTest::mouseClick(w.tool("spbtn48Keys"), Qt::LeftButton);
    }

    // Saved, the values stay; the key-type menu shows neither item checked.
    EditorWindow w(path);
    w.window->ChangesPending(true);
    QTest::mouseClick(w.tool("ToolBtnSave"), Qt::LeftButton);
    ASSERT_TRUE(!w.window->PendingChanges());
    const std::string saved = test::readBytes(path);
    ASSERT_TRUE(saved.find("[KEY0]\r\nKeyType=3\r\n") != std::string::npos);
    ASSERT_TRUE(saved.find("[KEY2]\r\nKeyType=255\r\n") != std::string::npos);
    ASSERT_TRUE(saved.find("[KEY4]\r\nKeyType=255\r\n") != std::string::npos);
    auto* menu = w.find<QMenu>(QStringLiteral("popmenuKeyType"));
    QTimer::singleShot(0, menu, [menu] { menu->close(); });
    QTest::mouseClick(w.keyButton(1), Qt::RightButton);
    ASSERT_TRUE(!w.find<QAction>(QStringLiteral("ShiftKeyMenuItem"))->isChecked());
    ASSERT_TRUE(!w.find<QAction>(QStringLiteral("ToggleKeyMenuItem"))->isChecked());
}

TEST(TfrmMainFileTest, AFailedImageWriteLeavesTheDefinitionUnsaved) {
    test::TempFolder files;
    const std::string path = files.write("t.ckd", kFileTestDefinition);
    const std::string hex = files.write("t.hex", "old image");
    ASSERT_EQ(::chmod(hex.c_str(), 0444), 0);
    EditorWindow w(path);
    Edit(w);

    QTest::mouseClick(w.tool("ToolBtnSave"), Qt::LeftButton);

    ASSERT_EQ(w.errors(), QStringList{QString::fromStdString("Unable to write to " + hex +
                                                             ": Permission denied")});
    ASSERT_TRUE(w.window->PendingChanges());
    ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - t.ckd*"));
    ASSERT_TRUE(w.tool("ToolBtnSave")->isEnabled());
    ASSERT_EQ(test::readBytes(hex), std::string("old image"));
    // The definition holds the edit, so Download must not send the old image.
    ASSERT_TRUE(test::readBytes(path).find("Level_1_Codes=7879") != std::string::npos);
    QTest::mouseClick(w.tool("ToolBtnDownload"), Qt::LeftButton);
    ASSERT_EQ(w.errors().last(),
              QStringLiteral("You must save your file before downloading it to the keypad."));
    ASSERT_TRUE(w.starter->started.empty());
    // Closing asks, and a save that fails again keeps the window open.
    w.prompter->answers = {Answer::Yes};
    ASSERT_TRUE(!w.window->close());

    // Save As under another name: the caption follows the definition written.
    const std::string other = files.file("u.ckd");
    ASSERT_EQ(tarvo::test::MakeNamedPipe(files.file("u.hex")), 0);
    w.chooser->answers = {other};
    QTest::mouseClick(w.tool("ToolBtnSaveAs"), Qt::LeftButton);
    ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - u.ckd*"));
    ASSERT_TRUE(w.window->PendingChanges());

    // Once the image can be written, Save saves and Download sends it.
    ASSERT_EQ(::chmod(hex.c_str(), 0644), 0);
    w.chooser->answers = {path};
    QTest::mouseClick(w.tool("ToolBtnSaveAs"), Qt::LeftButton);
    ASSERT_TRUE(!w.window->PendingChanges());
    ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - t.ckd"));
    ASSERT_EQ(test::readBytes(hex), ExpectedHexText(w));
    QTest::mouseClick(w.tool("ToolBtnDownload"), Qt::LeftButton);
    ASSERT_EQ(w.starter->started.size(), std::size_t(1));
    ASSERT_EQ(w.starter->started.front().arguments, QStringList{QString::fromStdString(hex)});
}

TEST(TfrmMainFileTest, ALargeDefinitionOpens) {
    // 160,000 sections, a few megabytes.
    std::string text = "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=48\r\n";
    for (int n = 0; n < 160000; ++n)
        text += "[KEY" + std::to_string(n) + "]\r\nKeyType=0\r\n";
    test::TempFolder files;
    EditorWindow w;
    w.chooser->answers = {files.write("big.ckd", text)};
    QTest::mouseClick(w.tool("ToolBtnOpen"), Qt::LeftButton);
    ASSERT_TRUE(w.errors().isEmpty());
    // Changed, since there is no .hex file beside it yet.
    ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - big.ckd*"));
    ASSERT_EQ(w.window->GuiKeyLayout(), 48);
}

} // namespace

} // namespace tarvo::editor
