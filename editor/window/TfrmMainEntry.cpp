// Code entry in the main window: inserting key numbers, characters, commands
// and bytes at the grid's cursor, removing blocks of codes, the modifier
// latch, and the manual byte field.
#include "editor/window/EditorMessages.h"
#include "editor/window/ManualInputValidator.h"
#include "editor/window/TfrmMain.h"
#include "editor/window/logic/CharacterMap.h"
#include "editor/window/logic/EntryCommands.h"
#include "editor/window/logic/GridCells.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTableWidget>
#include <QToolButton>

namespace tarvo::editor {

namespace {

constexpr QLatin1String kMacroFull("Macro Full!");
constexpr QLatin1String kValueTooLarge("Value exceeds 255 (decimal).");

bool IsAsciiLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

int TfrmMain::CursorIndex() const {
    const int row = Grid->currentRow();
    const int column = Grid->currentColumn();
    if (row < 0 || column < 0)
        return 0;
    return IndexOfCell({row, column});
}

void TfrmMain::AddData(int Value) {
    InsertAtCursor(Value, &TKeypadClass::InsertKey);
}

void TfrmMain::AddByte(int Value) {
    InsertCodeAtCursor(Value);
}

void TfrmMain::InsertCodeAtCursor(int code) {
    InsertAtCursor(code, &TKeypadClass::InsertByte);
}

void TfrmMain::InsertAtCursor(int value, InsertFunction insert) {
    const EditPlace before = CurrentPlace();
    std::int32_t position = CursorIndex();
    if (!(keypad_.*insert)(position, value)) {
        ShowError(*boxes_, kMacroFull);
        return;
    }
    modifierLatch_.AfterInsertion();
    CopyDataToScreen(position);
    RecordEdit(InsertionName(position), before);
    ChangesPending(true);
}

void TfrmMain::RemoveData(int Index) {
    const EditPlace before = CurrentPlace();
    const int countBefore = keypad_.NumOfElements();
    const std::string first = keypad_.GetDisplayValue(Index);
    GridRect selection{Grid->currentColumn(), Grid->currentRow(), Grid->currentColumn(),
                       Grid->currentRow()};
    const QList<QTableWidgetSelectionRange> ranges = Grid->selectedRanges();
    if (!ranges.isEmpty()) {
        const QTableWidgetSelectionRange& range = ranges.first();
        selection = {range.leftColumn(), range.topRow(), range.rightColumn(), range.bottomRow()};
    }
    RemoveBlock(keypad_, Index, selection);
    if (selection.top >= 0 && selection.left >= 0)
        Grid->setCurrentCell(selection.top, selection.left);
    CopyDataToScreen(Index);
    const int removed = countBefore - keypad_.NumOfElements();
    RecordEdit(removed == 1 ? "Delete '" + first + "'"
                            : "Delete " + std::to_string(removed) + " Codes",
               before);
    ChangesPending(true);
}

void TfrmMain::UpdateKeyboard(TSetModifierKeys mkset) {
    modifierButtons_.at(kLatchLShift)->setChecked(mkset.Contains(mkLShift));
    modifierButtons_.at(kLatchRShift)->setChecked(mkset.Contains(mkRShift));
    modifierButtons_.at(kLatchLCtrl)->setChecked(mkset.Contains(mkLCtrl));
    modifierButtons_.at(kLatchRCtrl)->setChecked(mkset.Contains(mkRCtrl));
}

// ---------------------------------------------------------------------------
// On-screen keyboard, LED and delay controls

void TfrmMain::PcKeyClick(QAbstractButton* button) {
    int value = button->property("tag").toInt();
    if (value == kDelayButtonTag)
        value = DelayCommand(TrackBarDelay->value());
    AddData(value);
    FocusGrid();
}

void TfrmMain::ModifierButtonClick(QAbstractButton* button, bool down) {
    for (const auto& [flag, modifier] : modifierButtons_) {
        if (modifier == button)
            modifierLatch_.SetFlag(flag, down);
    }
}

void TfrmMain::LedButtonClick(int led, const QPoint& globalPos) {
    ledMenus_[static_cast<std::size_t>(led - 1)]->popup(globalPos);
}

void TfrmMain::TrackBarDelayChange(int position) {
    TrackBarDelay->setToolTip(QString::fromStdString(DelayHint(position)));
}

// ---------------------------------------------------------------------------
// Typing into the grid

bool TfrmMain::GridKeyDown(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace: {
        const int index = CursorIndex();
        if (index > 0)
            RemoveData(index - 1);
        return true;
    }
    case Qt::Key_Delete: {
        const QList<QTableWidgetSelectionRange> ranges = Grid->selectedRanges();
        const int index = ranges.isEmpty()
                              ? CursorIndex()
                              : IndexOfCell({ranges.first().topRow(), ranges.first().leftColumn()});
        RemoveData(index);
        return true;
    }
    case Qt::Key_Shift:
        // Held down it repeats; the flag is set once.
        if (!event->isAutoRepeat())
            modifierLatch_.PcShiftDown();
        return true;
    default:
        return false;
    }
}

bool TfrmMain::GridKeyPress(QKeyEvent* event) {
    // Tab moves between the cells.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;
    const QString text = event->text();
    if (text.isEmpty())
        return false; // arrows, Home, End and the page keys move the cursor
    const bool shiftHeld = event->modifiers().testFlag(Qt::ShiftModifier);
    for (char32_t c : text.toUcs4()) {
        // The character the user's keyboard layout produced, not the key
        // that a US keyboard has in that place.
        const TypedEntry entry = TypedCharacterEntry(c, modifierLatch_.Value());
        switch (entry.kind) {
        case TypedEntry::Kind::None:
            break;
        case TypedEntry::Kind::KeyNumber:
            // A letter's case against the Shift key shows the Caps Lock state
            // where the platform cannot tell.
            if (IsAsciiLetter(c))
                typedCapsLock_ = (c >= 'A' && c <= 'Z') != shiftHeld;
            AddData(entry.value);
            typedCapsLock_.reset();
            break;
        case TypedEntry::Kind::Code:
            InsertCodeAtCursor(entry.value);
            break;
        }
    }
    // Typed text never goes to the grid itself (it would search the cells).
    return true;
}

void TfrmMain::GridKeyUp(QKeyEvent* event) {
    if (event->key() == Qt::Key_Shift && !event->isAutoRepeat())
        modifierLatch_.PcShiftUp();
}

void TfrmMain::GridDblClick() {
    const QList<QTableWidgetSelectionRange> ranges = Grid->selectedRanges();
    if (ranges.isEmpty())
        return;
    RemoveData(IndexOfCell({ranges.first().topRow(), ranges.first().leftColumn()}));
}

void TfrmMain::menuitemEraseMacroClick() {
    const EditPlace before = CurrentPlace();
    ++collecting_;
    while (keypad_.NumOfElements() > 0)
        RemoveData(0);
    --collecting_;
    RecordEdit("Erase All Codes", before);
}

// ---------------------------------------------------------------------------
// Manual byte entry

bool TfrmMain::edManualInputKeyPress(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false; // the validator keeps out what does not belong
    InsertManualValue();
    return true;
}

void TfrmMain::SetManualBase(NumberBase base) {
    manualValidator_->setBase(base);
    edManualInput->setMaxLength(ManualMaxLength(base));
    // setText, not clear: the field's own undo ends here (see InsertManualValue).
    edManualInput->setText(QString());
}

void TfrmMain::spdbtnInsertClick() {
    if (InsertManualValue())
        FocusGrid();
}

bool TfrmMain::InsertManualValue() {
    const std::string text = edManualInput->text().toStdString();
    if (text.empty())
        return false;
    const NumberBase base = manualValidator_->Base();
    const std::optional<int> value = ManualTextValue(base, text);
    if (!value)
        return true;
    if (*value > 255) {
        ShowError(*boxes_, kValueTooLarge);
        return true;
    }
    AddByte(*value);
    // Emptied without an undo of its own, so that Ctrl+Z in the field takes
    // back the insertion rather than bringing the inserted text back.
    edManualInput->setText(QString());
    return true;
}

} // namespace tarvo::editor
