// The main window's undo and redo of changes to the definition, from the
// Undo and Redo items and keys, and the key popup menu's Copy Key, Paste Key
// and Swap With Key.
#include "editor/window/TfrmMain.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace tarvo::editor {

TfrmMain::UndoKey TfrmMain::UndoKeyOf(const QKeyEvent* event) {
    const QKeyCombination combination = event->keyCombination();
    const Qt::KeyboardModifiers modifiers =
        combination.keyboardModifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (combination.key() == Qt::Key_Z && modifiers == Qt::ControlModifier)
        return UndoKey::Undo;
    if ((combination.key() == Qt::Key_Y && modifiers == Qt::ControlModifier) ||
        (combination.key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)))
        return UndoKey::Redo;
    return UndoKey::None;
}

bool TfrmMain::HandsUndoKeysToHistory(const QObject* watched, const QKeyEvent* event) const {
    const UndoKey key = UndoKeyOf(event);
    if (key == UndoKey::None)
        return false;
    // The name field's text is the macro's name: its edits are steps of the
    // history already.
    if (watched == Grid || watched == EditName)
        return true;
    // The manual field's text is its own until it is inserted: what was typed
    // there is undone there first, then the keys reach the definition.
    if (watched == edManualInput) {
        return key == UndoKey::Undo ? !edManualInput->isUndoAvailable()
                                    : !edManualInput->isRedoAvailable();
    }
    return false;
}

bool TfrmMain::HandleUndoKeys(QKeyEvent* event) {
    switch (UndoKeyOf(event)) {
    case UndoKey::Undo:
        UndoClick();
        return true;
    case UndoKey::Redo:
        RedoClick();
        return true;
    case UndoKey::None:
        break;
    }
    return false;
}

void TfrmMain::UndoClick() {
    if (session_.Undo())
        FocusGrid();
}

void TfrmMain::RedoClick() {
    if (session_.Redo())
        FocusGrid();
}

// ---------------------------------------------------------------------------
// Copy, paste and swap of keys

void TfrmMain::CopyKeyClick() {
    session_.CopyKey();
}

void TfrmMain::PasteKeyClick() {
    if (session_.PasteKey())
        FocusGrid();
}

void TfrmMain::SwapKeyClick() {
    session_.StartSwap();
}

} // namespace tarvo::editor
