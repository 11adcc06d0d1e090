// Code entry in the main window: inserting key numbers, characters, commands
// and bytes at the grid's cursor, removing blocks of codes, the modifier
// latch, and the manual byte field.
#include "editor/window/ManualInputValidator.h"
#include "editor/window/TfrmMain.h"
#include "editor/window/logic/EntryCommands.h"
#include "editor/window/logic/GridCells.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTableWidget>
#include <QToolButton>

namespace tarvo::editor {

int TfrmMain::CursorIndex() const {
    const int row = Grid->currentRow();
    const int column = Grid->currentColumn();
    if (row < 0 || column < 0)
        return 0;
    return IndexOfCell({row, column});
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
            session_.SetModifierFlag(flag, down);
    }
}

void TfrmMain::LedButtonClick(int led, const QPoint& globalPos) {
    ledMenus_[static_cast<std::size_t>(led - 1)]->popup(globalPos);
}

void TfrmMain::TrackBarDelayChange(int position) {
    const QString delay = QString::fromStdString(DelayHint(position));
    TrackBarDelay->setToolTip(delay);
    TrackBarDelay->setAccessibleDescription(QString::fromStdString(SpokenDelay(position)));
    lblDelayValue->setText(delay);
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
            session_.PcShiftDown();
        return true;
    default:
        return false;
    }
}

bool TfrmMain::GridKeyPress(QKeyEvent* event) {
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Tab moves between the cells; with Ctrl it leaves the grid for the next
    // (with Shift the previous) control.
    if (tab && event->modifiers().testFlag(Qt::ControlModifier)) {
        focusNextPrevChild(event->key() == Qt::Key_Tab &&
                           !event->modifiers().testFlag(Qt::ShiftModifier));
        return true;
    }
    if (tab)
        return false;
    const QString text = event->text();
    if (text.isEmpty())
        return false; // arrows, Home, End and the page keys move the cursor
    const QList<uint> characters = text.toUcs4();
    session_.TypeCharacters(std::u32string(characters.begin(), characters.end()),
                            event->modifiers().testFlag(Qt::ShiftModifier));
    // Typed text never goes to the grid itself (it would search the cells).
    return true;
}

void TfrmMain::GridKeyUp(QKeyEvent* event) {
    if (event->key() == Qt::Key_Shift && !event->isAutoRepeat())
        session_.PcShiftUp();
}

void TfrmMain::GridDblClick() {
    const QList<QTableWidgetSelectionRange> ranges = Grid->selectedRanges();
    if (ranges.isEmpty())
        return;
    RemoveData(IndexOfCell({ranges.first().topRow(), ranges.first().leftColumn()}));
}

void TfrmMain::menuitemEraseMacroClick() {
    session_.EraseMacro();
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
    const ManualInsert done =
        session_.InsertManual(manualValidator_->Base(), edManualInput->text().toStdString());
    if (done == ManualInsert::Empty)
        return false;
    // Emptied without an undo of its own, so that Ctrl+Z in the field takes
    // back the insertion rather than bringing the inserted text back.
    if (done == ManualInsert::Inserted)
        edManualInput->setText(QString());
    return true;
}

} // namespace tarvo::editor
