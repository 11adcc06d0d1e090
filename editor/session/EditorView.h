#pragma once

#include "editor/window/logic/GridCells.h"
#include "editor/window/logic/PortPanelText.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvo::editor {

// The editor's main window as the session sees it: what to redraw, and the few
// things only the window knows (the grid's cursor and selection, the PC
// keyboard). The window implements it with widgets, tests with a recorder.
// Redraws read the session's model; they change nothing in it.
class EditorView {
  public:
    virtual ~EditorView() = default;

    // --- What to redraw ---

    // The macro of the model's current key and level: the grid's codes, the
    // header, the bytes left, the gauge, auto-repeat, the name and the
    // modifier buttons. The grid's cursor goes to code `cursor` when a cell
    // can hold it.
    virtual void ShowMacro(int cursor) = 0;
    // The layout of `layout` keys (24 or 48): the layout chooser, the key
    // panel, the upper LEDs, and which key each key button stands for.
    virtual void ShowLayout(int layout) = 0;
    // Every key button's picture from its key's type, hidden buttons too.
    virtual void ShowKeyPictures() = 0;
    // What every key holds (macros, names, key types) marked on its button,
    // hidden buttons too; after every edit.
    virtual void ShowKeyMarks() = 0;
    // The picture of the pressed key button, from the model's current key.
    virtual void ShowSelectedKeyPicture() = 0;
    // The key button of `key` pressed, when the layout shows it.
    virtual void ShowSelectedKey(std::uint8_t key) = 0;
    // The level tab of `level` (0 or 1) and the keypad background for it.
    virtual void ShowLevel(int level) = 0;
    // The window's caption.
    virtual void ShowCaption(const std::string& caption) = 0;
    // Save can be chosen exactly while there are unsaved changes.
    virtual void ShowPendingChanges(bool pending) = 0;
    // The Undo and Redo items: their texts ("Undo", "Undo Paste Key") and
    // whether they can be chosen.
    virtual void ShowUndoRedo(const std::string& undoText, bool canUndo,
                              const std::string& redoText, bool canRedo) = 0;
    // Paste Key can be chosen (a key was copied).
    virtual void ShowPasteAvailable() = 0;
    // A swap waits for its second key (the key that asked for it), or none.
    virtual void ShowSwapWaiting(std::optional<std::uint8_t> sourceKey) = 0;
    // The keypad port on the port panel.
    virtual void ShowPort(const PortPanelView& port) = 0;
    // The hourglass on (true) and the former cursor back (false), around
    // file reads and writes; calls come in pairs.
    virtual void ShowBusy(bool busy) = 0;

    // --- What the session asks ---

    // The code index of the grid's cursor cell (0 without a cursor).
    virtual int GridCursor() const = 0;
    // The grid's selected cells; the cursor's cell alone without a selection.
    virtual GridRect GridSelection() const = 0;
    // Puts the grid's cursor on `cell`.
    virtual void SetGridCursor(GridCell cell) = 0;
    // The PC keyboard's Caps Lock as the platform reports it; nothing when
    // the platform cannot tell.
    virtual std::optional<bool> CapsLockOn() const = 0;
    // A Shift key of the PC keyboard is down.
    virtual bool ShiftDown() const = 0;
};

} // namespace tarvo::editor
