// The main window's undo and redo of changes to the definition, and the key
// popup menu's Copy Key, Paste Key and Swap With Key.
#include "editor/files/DefinitionListing.h"
#include "editor/model/CodeDisplay.h"
#include "editor/window/TfrmMain.h"
#include "editor/window/logic/GridCells.h"
#include "editor/window/logic/KeypadLayout.h"

#include <QAction>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace tarvo::editor {

namespace {

const QString kInstructionText =
    QStringLiteral("Click on any key below or type on PC keyboard (green keys only)");

// "2 and 5", "2, 5 and 9": key numbers as the window shows them.
std::string KeyNumberList(const std::vector<int>& keys) {
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0)
            text += i + 1 == keys.size() ? " and " : ", ";
        text += std::to_string(keys[i] + 1);
    }
    return text;
}

} // namespace

EditPlace TfrmMain::CurrentPlace() const {
    return EditPlace{keypad_.Key(), keypad_.Level(), CursorIndex()};
}

void TfrmMain::RecordEdit(const std::string& name, EditPlace before, const std::string& mergeTag) {
    if (collecting_ > 0)
        return;
    if (history_.Record(name, committed_, before, keypad_, guiKeyLayout_, CurrentPlace(), mergeTag))
        committed_ = CaptureDefinition(keypad_, guiKeyLayout_);
    UpdateUndoActions();
}

void TfrmMain::ResetHistory() {
    history_.Clear();
    committed_ = CaptureDefinition(keypad_, guiKeyLayout_);
    UpdateUndoActions();
}

std::string TfrmMain::InsertionName(std::int32_t position) const {
    if (position <= 0 || position > kMacroValueCount)
        return "Insert";
    const std::int32_t code = keypad_.CurrentMacro().Values[static_cast<std::size_t>(position - 1)];
    return "Insert '" + CodeDisplayText(code, false) + "'";
}

void TfrmMain::UpdateUndoActions() {
    const std::string undo = history_.UndoName();
    const std::string redo = history_.RedoName();
    menuitemUndo->setText(undo.empty() ? QStringLiteral("Undo")
                                       : QStringLiteral("Undo ") + QString::fromStdString(undo));
    menuitemRedo->setText(redo.empty() ? QStringLiteral("Redo")
                                       : QStringLiteral("Redo ") + QString::fromStdString(redo));
    menuitemUndo->setEnabled(history_.CanUndo());
    menuitemRedo->setEnabled(history_.CanRedo());
}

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
    FinishSwap(std::nullopt);
    if (const std::optional<HistoryMove> move = history_.Undo(keypad_))
        ShowPlace(*move);
}

void TfrmMain::RedoClick() {
    FinishSwap(std::nullopt);
    if (const std::optional<HistoryMove> move = history_.Redo(keypad_))
        ShowPlace(*move);
}

void TfrmMain::ShowPlace(const HistoryMove& move) {
    committed_ = CaptureDefinition(keypad_, move.layout);
    if (move.layout != guiKeyLayout_)
        ChangeGuiLayout(move.layout); // selects key 1 and redraws every key picture
    else
        RefreshKeyPictures();
    CheckKeyButton(move.place.key);
    keypad_.setKey(move.place.key);
    {
        const QSignalBlocker quiet(TabControlLevel);
        TabControlLevel->setCurrentIndex(move.place.level);
    }
    SetKeypadBackground(move.place.level);
    keypad_.setLevel(move.place.level);
    const int cell = std::clamp(move.place.cell, 0, static_cast<int>(keypad_.NumOfElements()));
    CopyDataToScreen(cell);
    ShowHistoryMark();
    UpdateUndoActions();
    FocusGrid();
}

void TfrmMain::CheckKeyButton(std::uint8_t key) {
    const int visibleColumns = guiKeyLayout_ == 48 ? kKeypadColumns : kKeypadColumns / 2;
    for (std::size_t i = 0; i < keyButtons_.size(); ++i) {
        const int column = static_cast<int>(i) % kKeypadColumns;
        if (column < visibleColumns && keyButtons_[i]->property("tag").toInt() == key) {
            keyButtons_[i]->setChecked(true);
            return;
        }
    }
}

void TfrmMain::ShowHistoryMark() {
    const bool changed = history_.ChangedSinceSave();
    if (changed) {
        ChangesPending(true);
        return;
    }
    // Back at the saved definition: no mark, nothing to save.
    bPendingChanges = false;
    ToolBtnSave->setEnabled(false);
    QString caption = windowTitle();
    if (caption.endsWith(QLatin1Char('*')))
        caption.chop(1);
    setWindowTitle(caption);
}

// ---------------------------------------------------------------------------
// Copy, paste and swap of keys

void TfrmMain::CopyKeyClick() {
    FinishSwap(std::nullopt);
    const std::uint8_t key = keypad_.Key();
    copiedKey_ = keypad_.KeyData(key);
    copiedKeyNumber_ = key;
    PasteKeyMenuItem->setEnabled(true);
    clipboard_->SetText(KeyListing(keypad_, key));
}

void TfrmMain::PasteKeyClick() {
    FinishSwap(std::nullopt);
    if (!copiedKey_)
        return;
    const EditPlace before = CurrentPlace();
    const std::uint8_t target = keypad_.Key();
    TKeyDataRec pasted = *copiedKey_;

    // The keypad takes at most two keys of each level type; a third keeps
    // the type it had.
    std::string refusal;
    if (pasted.KeyType == ktShift || pasted.KeyType == ktToggle) {
        std::vector<int> others;
        const int keyCount = guiKeyLayout_ == 48 ? 48 : 24;
        for (int key = 0; key < keyCount; ++key) {
            if (key != target &&
                keypad_.KeyData(static_cast<std::uint8_t>(key)).KeyType == pasted.KeyType)
                others.push_back(key);
        }
        if (others.size() >= 2) {
            const std::string type = KeyTypeName(pasted.KeyType);
            refusal = "Key " + std::to_string(target + 1) + " keeps its key type (" +
                      KeyTypeName(keypad_.KeyData(target).KeyType) +
                      "): the keypad takes at most two " + type + " keys, and keys " +
                      KeyNumberList(others) + " are " + type + " keys already.";
            pasted.KeyType = keypad_.KeyData(target).KeyType;
        }
    }
    keypad_.setKeyData(target, pasted);
    CheckKeyButton(target);
    CopyKeyParametersToScreen(keyButtonGroup_->checkedButton());
    CopyDataToScreen(keypad_.NumOfElements());
    RecordEdit("Paste Key", before);
    ChangesPending(true);
    if (!refusal.empty())
        ShowWarning(*boxes_, QString::fromStdString(refusal));
    FocusGrid();
}

void TfrmMain::SwapKeyClick() {
    swapSource_ = keypad_.Key();
    lblInstructions->setText(QStringLiteral("Click the key to swap with key %1 "
                                            "(click key %1 again or right-click to give up)")
                                 .arg(*swapSource_ + 1));
}

void TfrmMain::FinishSwap(std::optional<std::uint8_t> otherKey) {
    if (!swapSource_)
        return;
    const std::uint8_t source = *swapSource_;
    swapSource_.reset();
    lblInstructions->setText(kInstructionText);
    if (!otherKey || *otherKey == source) {
        // Given up: the key that asked for the swap stays selected.
        CheckKeyButton(source);
        keypad_.setKey(source);
        CopyDataToScreen(keypad_.NumOfElements());
        return;
    }
    EditPlace before = CurrentPlace();
    before.key = source;
    const TKeyDataRec first = keypad_.KeyData(source);
    keypad_.setKeyData(source, keypad_.KeyData(*otherKey));
    keypad_.setKeyData(*otherKey, first);
    RefreshKeyPictures();
    CheckKeyButton(*otherKey);
    keypad_.setKey(*otherKey);
    CopyDataToScreen(keypad_.NumOfElements());
    RecordEdit("Swap Keys " + std::to_string(source + 1) + " and " + std::to_string(*otherKey + 1),
               before);
    ChangesPending(true);
}

} // namespace tarvo::editor
