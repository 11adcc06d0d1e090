#pragma once

#include "editor/files/UserDataImage.h"
#include "editor/window/TfrmMain.h"
#include "tests/support/RecordingDocumentOpener.h"
#include "tests/support/RecordingProgramStarter.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempFolder.h"

#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace tarvo::test {

// A main window with its own Documents folder, scripted message boxes and
// file dialogs, and recorded program starts and documents from the program folder
// <home>/bin, started and shown. `prepare` runs before start-up, when the
// settings folder exists (to put settings files there).
class EditorWindow {
  public:
    explicit EditorWindow(const std::string& definitionPath = {},
                          const std::function<void(EditorWindow&)>& prepare = {}) {
        auto script = std::make_unique<ScriptedMessageBoxes>();
        prompter = script.get();
        window = std::make_unique<editor::TfrmMain>(home.path() + "/Documents", std::move(script));
        auto dialogs = std::make_unique<ScriptedFileDialogs>();
        chooser = dialogs.get();
        window->setFileDialogs(std::move(dialogs));
        auto programs = std::make_unique<RecordingProgramStarter>();
        starter = programs.get();
        window->setProgramStarter(std::move(programs));
        auto documents = std::make_unique<RecordingDocumentOpener>();
        opener = documents.get();
        window->setDocumentOpener(std::move(documents));
        window->setProgramFolder(programFolder());
        if (prepare) {
            std::filesystem::create_directories(settingsFolder());
            prepare(*this);
        }
        window->Start(definitionPath);
        window->show();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the main window did not become active");
    }

    template <class T> T* find(const QString& name) const {
        T* child = window->findChild<T*>(name);
        if (child == nullptr)
            qFatal("no child named %s", qPrintable(name));
        return child;
    }

    // A tool bar button by its object name.
    QToolButton* tool(const char* name) const { return find<QToolButton>(QLatin1String(name)); }
    QTableWidget* grid() const { return find<QTableWidget>(QStringLiteral("Grid")); }
    // Key button Key001..Key048.
    QToolButton* keyButton(int number) const {
        return find<QToolButton>(QStringLiteral("Key%1").arg(number, 3, 10, QLatin1Char('0')));
    }
    // A character button of the on-screen keyboard by key number.
    QToolButton* pcKey(int keyNumber) const {
        return find<QToolButton>(QStringLiteral("PcKey%1").arg(keyNumber, 3, 10, QLatin1Char('0')));
    }

    TKeypadClass& keypad() const { return window->Keypad(); }

    std::string settingsFolder() const { return home.path() + "/Documents/Halvern/KeywrightTarvo"; }
    std::string programFolder() const { return home.path() + "/bin"; }
    // Writes a file of the settings folder byte for byte; returns its path.
    std::string writeSettings(const std::string& name, std::string_view content) const {
        std::filesystem::create_directories(settingsFolder());
        const std::string path = settingsFolder() + "/" + name;
        writeBytes(path, content);
        return path;
    }

    // The codes of the current macro.
    std::vector<int> codes() const {
        std::vector<int> result;
        for (int i = 0; i < keypad().NumOfElements(); ++i)
            result.push_back(keypad().CurrentMacro().Values[static_cast<std::size_t>(i)]);
        return result;
    }

    // The text of grid cell `index`.
    QString cell(int index) const {
        const QTableWidgetItem* item = grid()->item(index / 7, index % 7);
        return item == nullptr ? QString() : item->text();
    }

    int cursorIndex() const { return grid()->currentRow() * 7 + grid()->currentColumn(); }

    // Appends `count` codes of `code` to the current macro and shows it.
    void append(int count, int code) {
        for (int i = 0; i < count; ++i) {
            std::int32_t position = keypad().NumOfElements();
            keypad().InsertByte(position, code);
        }
        window->CopyDataToScreen(keypad().NumOfElements());
    }

    // The texts of the error, warning and confirmation boxes shown, in order.
    QStringList errors() const { return shownTexts(MessageIcon::Error); }
    QStringList warnings() const { return shownTexts(MessageIcon::Warning); }
    QStringList questions() const { return shownTexts(MessageIcon::Question); }

    TempFolder home;
    ScriptedMessageBoxes* prompter = nullptr;
    ScriptedFileDialogs* chooser = nullptr;
    RecordingProgramStarter* starter = nullptr;
    RecordingDocumentOpener* opener = nullptr;
    std::unique_ptr<editor::TfrmMain> window;

  private:
    QStringList shownTexts(MessageIcon icon) const {
        QStringList texts;
        for (const std::string& text : prompter->texts(icon))
            texts << QString::fromStdString(text);
        return texts;
    }
};

// Opens the definition at `path` and saves it as the Save command does, so
// that the .hex file beside it holds the image a save writes; returns that
// file's text.
inline std::string SaveWithImage(const std::string& path) {
    {
        EditorWindow saver(path);
        saver.window->ToolBtnSaveClick();
    }
    return readBytes(HexPathFor(path));
}

} // namespace tarvo::test
