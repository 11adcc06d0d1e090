/*
 * Gives the session tests an EditorSession whose surroundings are all test doubles. The session
 * reports to a view that keeps the last values it was told, plus a few call counters, and it asks
 * that view for the cursor, the selection and the keyboard state. Boxes, dialogs and clipboard
 * belong to the session, while the fixture keeps plain pointers to them for queuing answers and
 * reading results. A test therefore sets up answers or view fields first, calls the session, and
 * then reads the fields.
 */
#pragma once

#include "editor/session/EditorSession.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::test {

// The window as a session sees it, reduced to what it was last told; the grid
// keeps a cursor (and a selection when a test sets one) as the real grid does.
class RecordingView final : public editor::EditorView {
  public:
    void ShowMacro(int index) override {
        ++macroShown;
        const GridCell cell = CellOfIndex(index);
        // An index whose cell cannot be selected, or lies below the last grid row, leaves the
        // cursor where it was.
        if (IsSelectableCell(cell) && cell.row < kGridRows)
            cursor = index;
    }
    void ShowLayout(int keys) override { layout = keys; }
    void ShowKeyPictures() override { ++keyPicturesShown; }
    void ShowKeyMarks() override {}
    void ShowSelectedKeyPicture() override {}
    void ShowSelectedKey(std::uint8_t key) override { selectedKey = key; }
    void ShowLevel(int shown) override { level = shown; }
    void ShowCaption(const std::string& text) override { caption = text; }
    void ShowPendingChanges(bool pending) override { saveEnabled = pending; }
    void ShowUndoRedo(const std::string& undo, bool undoable, const std::string& redo,
                      bool redoable) override {
        undoText = undo;
        redoText = redo;
        canUndo = undoable;
        canRedo = redoable;
    }
    void ShowPasteAvailable() override { pasteAvailable = true; }
    void ShowSwapWaiting(std::optional<std::uint8_t> key) override { swapWaiting = key; }
    void ShowPort(const PortPanelView& shown) override { port = shown; }
    void ShowBusy(bool busy) override {
        // Calls may nest: true, true, false, false ends with depth 0 and busyTimes 2. A depth
        // other than 0 after a command means an unbalanced call.
        busyDepth += busy ? 1 : -1;
        if (busy)
            ++busyTimes;
    }
    int GridCursor() const override { return cursor; }
    GridRect GridSelection() const override {
        if (selection)
            return *selection;
        // Without a selection the answer is the cursor's own cell as a one-cell rectangle, with
        // the same column and row for both corners.
        const GridCell cell = CellOfIndex(cursor);
        return {cell.column, cell.row, cell.column, cell.row};
    }
    void SetGridCursor(GridCell cell) override {
        cursor = IndexOfCell(cell);
        // Moving the cursor drops the selection, so GridSelection falls back to the single cell.
        selection.reset();
    }
    std::optional<bool> CapsLockOn() const override { return capsLock; }
    bool ShiftDown() const override { return shiftDown; }

    int cursor = 0;
    std::optional<GridRect> selection;
    int macroShown = 0;
    int keyPicturesShown = 0;
    int layout = 0;
    // -1 is no valid key, which lets a test tell "never told" from key 0; level below works the
    // same way.
    int selectedKey = -1;
    int level = -1;
    std::string caption;
    bool saveEnabled = false;
    std::string undoText;
    std::string redoText;
    bool canUndo = false;
    bool canRedo = false;
    bool pasteAvailable = false;
    std::optional<std::uint8_t> swapWaiting;
    std::optional<PortPanelView> port;
    int busyDepth = 0;
    int busyTimes = 0;
    std::optional<bool> capsLock = false;
    bool shiftDown = false;
};

struct RecordingClipboard final : TextClipboard {
    void SetText(const std::string& value) override { text = value; }
    std::string text;
};

// A session with its own Documents folder, started without a definition.
class SessionFixture {
  public:
    SessionFixture() {
        auto script = std::make_unique<ScriptedMessageBoxes>();
        // The pointer has to be taken before the std::move below, which leaves `script` empty; the
        // same goes for the dialogs and the clipboard.
        boxes = script.get();
        auto chooser = std::make_unique<ScriptedFileDialogs>();
        dialogs = chooser.get();
        auto copied = std::make_unique<RecordingClipboard>();
        clipboard = copied.get();
        session = std::make_unique<editor::EditorSession>(view, home.path() + "/Documents",
                                                          std::move(script), std::move(chooser),
                                                          std::move(copied));
        session->Start({});
    }

    TKeypadClass& keypad() const { return session->Keypad(); }

    // The codes of the current macro.
    std::vector<int> codes() const {
        std::vector<int> result;
        // Values is read only up to NumOfElements, the number of codes in use.
        for (int i = 0; i < keypad().NumOfElements(); ++i)
            result.push_back(keypad().CurrentMacro().Values[static_cast<std::size_t>(i)]);
        return result;
    }

    // Puts the grid's cursor behind the last code, as a click there would.
    void cursorToEnd() { view.cursor = keypad().NumOfElements(); }

    // Saves the definition under `name` in the home folder; returns its path.
    std::string saveAs(const std::string& name) {
        const std::string path = home.file(name);
        dialogs->answers.push_back(path);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and so cannot stand in
        // a function that returns a string.
        EXPECT_EQ(session->SaveAs(), editor::SaveOutcome::Saved);
        return path;
    }

    // Members are destroyed in reverse order, so the session goes first, while the view and the
    // folder it was given still exist.
    TempFolder home;
    RecordingView view;
    // These three do not own their objects; they are valid only as long as `session` lives.
    ScriptedMessageBoxes* boxes = nullptr;
    ScriptedFileDialogs* dialogs = nullptr;
    RecordingClipboard* clipboard = nullptr;
    std::unique_ptr<editor::EditorSession> session;
};

} // namespace tarvo::test
