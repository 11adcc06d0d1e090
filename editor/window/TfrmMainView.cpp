// The main window as the session's EditorView: what it draws when told, and
// what it tells about its grid and the PC keyboard.
#include "desktop/PaletteColours.h"
#include "editor/window/KeyButton.h"
#include "editor/window/TfrmMain.h"
#include "editor/window/WindowColours.h"
#include "editor/window/logic/KeypadLayout.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

namespace tarvo::editor {

namespace {

// Shown whenever no swap is waiting; ShowSwapWaiting puts it back.
const QString kInstructionText =
    QStringLiteral("Click on any key below or type on PC keyboard (green keys only)");

} // namespace

// checkedButton returns null while no key is checked, and that null is passed on as it is.
void TfrmMain::ShowSelectedKeyPicture() {
    CopyKeyParametersToScreen(keyButtonGroup_->checkedButton());
}

// Checks the first visible button whose tag is the key. When no visible button carries it, the
// button checked before stays checked.
void TfrmMain::ShowSelectedKey(std::uint8_t key) {
    // Any layout but 48 uses just the left half of the columns. The buttons are stored row by row,
    // so the index modulo kKeypadColumns is the column, and a hidden button is passed over even if
    // its tag matches.
    const int visibleColumns = GuiKeyLayout() == 48 ? kKeypadColumns : kKeypadColumns / 2;
    for (std::size_t i = 0; i < keyButtons_.size(); ++i) {
        const int column = static_cast<int>(i) % kKeypadColumns;
        if (column < visibleColumns && keyButtons_[i]->property("tag").toInt() == key) {
            keyButtons_[i]->setChecked(true);
            // Also when it was checked already: the arrows may have taken
            // the keypad's Tab stop to a key the layout now hides.
            MoveKeyTabStop(keyButtons_[i]);
            return;
        }
    }
}

void TfrmMain::ShowLevel(int level) {
    {
        // Without the blocker, setCurrentIndex would emit currentChanged just as a user's click on
        // the tab does. The inner scope ends the blocking before the background is drawn.
        const QSignalBlocker quiet(TabControlLevel);
        TabControlLevel->setCurrentIndex(level);
    }
    SetKeypadBackground(level);
}

void TfrmMain::ShowCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void TfrmMain::ShowPendingChanges(bool pending) {
    ToolBtnSave->setEnabled(pending);
}

void TfrmMain::ShowUndoRedo(const std::string& undoText, bool canUndo, const std::string& redoText,
                            bool canRedo) {
    menuitemUndo->setText(QString::fromStdString(undoText));
    menuitemRedo->setText(QString::fromStdString(redoText));
    menuitemUndo->setEnabled(canUndo);
    menuitemRedo->setEnabled(canRedo);
}

void TfrmMain::ShowPasteAvailable() {
    PasteKeyMenuItem->setEnabled(true);
}

void TfrmMain::ShowSwapWaiting(std::optional<std::uint8_t> sourceKey) {
    if (!sourceKey) {
        lblInstructions->setText(kInstructionText);
        return;
    }
    // Keys count from 0 but are shown from 1, so source key 0 reads "key 1". One arg fills both %1
    // marks, and + 1 turns the byte into an int, which prints as a number.
    lblInstructions->setText(QStringLiteral("Click the key to swap with key %1 "
                                            "(click key %1 again or right-click to give up)")
                                 .arg(*sourceKey + 1));
}

void TfrmMain::ShowPort(const PortPanelView& port) {
    panelPort->setText(QString::fromStdString(port.text));
    panelPort->setToolTip(QString::fromStdString(port.hint));
    QPalette palette = panelPort->palette();
    // The named green or red, or the nearest shade of it that reads on the
    // window, light or dark.
    const QColor named = port.colour == PortPanelColour::Green ? PortSetGreen() : PortNotSetRed();
    palette.setColor(QPalette::WindowText, LegibleOn(named, palette.color(QPalette::Window)));
    panelPort->setPalette(palette);
}

// Qt keeps override cursors on a stack, so each call with true needs one matching call with false,
// on failure paths too.
void TfrmMain::ShowBusy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

GridRect TfrmMain::GridSelection() const {
    const QList<QTableWidgetSelectionRange> ranges = Grid->selectedRanges();
    // With nothing selected, the current cell stands in as a one-cell rectangle; Qt gives -1 for
    // row and column when there is no current cell either.
    if (ranges.isEmpty()) {
        return {Grid->currentColumn(), Grid->currentRow(), Grid->currentColumn(),
                Grid->currentRow()};
    }
    // Further ranges, if there are some, are ignored.
    const QTableWidgetSelectionRange& range = ranges.first();
    return {range.leftColumn(), range.topRow(), range.rightColumn(), range.bottomRow()};
}

void TfrmMain::SetGridCursor(GridCell cell) {
    Grid->setCurrentCell(cell.row, cell.column);
}

std::optional<bool> TfrmMain::CapsLockOn() const {
    return capsLockProbe_->CapsLockOn();
}

bool TfrmMain::ShiftDown() const {
    // Asks the window system for the keys held right now; keyboardModifiers would give the state
    // as of the last event received.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

} // namespace tarvo::editor
