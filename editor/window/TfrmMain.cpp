// The main window: its construction, and the view of the selected key and
// level (keypad picture, level tabs, header, grid) with its handlers.
#include "editor/window/TfrmMain.h"

#include "desktop/PaletteColours.h"
#include "desktop/QtDocumentOpener.h"
#include "desktop/QtFileDialogs.h"
#include "desktop/QtProgramStarter.h"
#include "editor/model/MacroCodes.h"
#include "editor/properties/TfrmParameters.h"
#include "editor/window/EditorMessages.h"
#include "editor/window/KeyButton.h"
#include "editor/window/PlatformCapsLock.h"
#include "editor/window/QtTextClipboard.h"
#include "editor/window/WindowColours.h"
#include "editor/window/logic/GridCells.h"
#include "editor/window/logic/KeyContents.h"
#include "editor/window/logic/KeypadLayout.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>

namespace tarvo::editor {

namespace {

constexpr int kWindowClientWidth = 755;
constexpr int kWindowClientHeight = 503;

int TagOf(const QObject* object) {
    return object->property("tag").toInt();
}

bool IsEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The keys that open a control's menu from the keyboard: Menu, Shift+F10,
// and the menu request the platform makes of them.
bool IsMenuKey(const QEvent* event) {
    if (event->type() == QEvent::ContextMenu)
        return static_cast<const QContextMenuEvent*>(event)->reason() ==
               QContextMenuEvent::Keyboard;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key->key() == Qt::Key_Menu)
        return modifiers == Qt::NoModifier;
    return key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier;
}

} // namespace

TfrmMain::TfrmMain(const std::string& documentsFolder, std::unique_ptr<MessageBoxes> boxes,
                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      session_(*this, documentsFolder, std::move(boxes), std::make_unique<QtFileDialogs>(this),
               std::make_unique<QtTextClipboard>()),
      programStarter_(std::make_unique<QtProgramStarter>()),
      documentOpener_(std::make_unique<QtDocumentOpener>()),
      programFolder_(QCoreApplication::applicationDirPath().toStdString()),
      capsLockProbe_(MakePlatformCapsLockProbe(QGuiApplication::platformName().toStdString())) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("KeywrightTarvo"));
    setFixedSize(kWindowClientWidth, kWindowClientHeight);
    // White in a light palette, dark in a dark one.
    PaintOnBase(this);

    BuildToolBar();
    BuildLayoutChooser();
    BuildKeyPanel();
    BuildLevelTabs();
    BuildEntryArea();
    SetUpKeyboardUse();
    // Nothing to save yet.
    ToolBtnSave->setEnabled(false);

    session_.ResetHistory();
}

TfrmParameters* TfrmMain::Parameters() {
    // The properties dialog lives as long as the window; an Apply or OK that
    // changes a value marks the definition changed and is one undo step.
    if (frmParameters_ == nullptr)
        frmParameters_ = new TfrmParameters(
            session_.Keypad(), [this] { return session_.GuiKeyLayout(); },
            [this] { session_.PropertiesChanged(); }, this);
    return frmParameters_;
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::setFileDialogs(std::unique_ptr<FileDialogs> dialogs) {
    session_.SetFileDialogs(std::move(dialogs));
}

void TfrmMain::setClipboard(std::unique_ptr<TextClipboard> clipboard) {
    session_.SetClipboard(std::move(clipboard));
}

void TfrmMain::setCapsLockProbe(std::unique_ptr<CapsLockProbe> probe) {
    capsLockProbe_ = std::move(probe);
}

void TfrmMain::setProgramStarter(std::unique_ptr<ProgramStarter> starter) {
    programStarter_ = std::move(starter);
}

void TfrmMain::setDocumentOpener(std::unique_ptr<DocumentOpener> opener) {
    documentOpener_ = std::move(opener);
}

// ---------------------------------------------------------------------------
// Refresh

void TfrmMain::CopyDataToScreen(int GridIndex) {
    const GridCell cursor = CellOfIndex(GridIndex);
    if (IsSelectableCell(cursor) && cursor.row < kGridRows)
        Grid->setCurrentCell(cursor.row, cursor.column);
    for (int i = 0; i < kGridCodeCells; ++i) {
        const GridCell cell = CellOfIndex(i);
        Grid->item(cell.row, cell.column)
            ->setText(QString::fromStdString(Keypad().GetDisplayValue(i)));
    }
    const TKeypadClass& keypad = Keypad();
    UpdateKeyboard(keypad.GetModifierSet(static_cast<std::uint8_t>(GridIndex)));
    lblMacroHeader->setText(QString::fromStdString(MacroHeaderText(keypad.Key(), keypad.Level())));
    Grid->setAccessibleName(lblMacroHeader->text());
    lblBytesUsed->setText(QString::number(kMacroCapacity - keypad.CodeCount()));
    Gauge1->setAccessibleDescription(
        QStringLiteral("%1 of %2 bytes available").arg(lblBytesUsed->text()).arg(kMacroCapacity));
    chkboxAutoRepeat->setChecked(keypad.CanAutoRepeat());
    Gauge1->setValue(keypad.CodeCount());
    ShowMacroName();
}

void TfrmMain::ShowMacroName() {
    // Typing stops at 25 characters; a longer name from a file is shown whole
    // (and typing cannot make it longer still). A name far longer than any
    // real one (a file can hold megabytes in one) would take the field seconds
    // to lay out: it shows its beginning, and cannot be edited there, so that
    // no edit cuts it.
    const std::string full = Keypad().GetMacroName();
    // No character takes more than four bytes.
    const std::size_t prefix = std::min(full.size(), 4 * kNameFieldShown + 4);
    QString name = QString::fromUtf8(full.data(), static_cast<qsizetype>(prefix));
    const bool tooLong =
        prefix < full.size() || name.size() > static_cast<qsizetype>(kNameFieldShown);
    if (tooLong)
        name = name.left(static_cast<qsizetype>(kNameFieldShown)) + QStringLiteral("...");
    EditName->setReadOnly(tooLong);
    EditName->setMaxLength(std::max(kNameFieldLength, static_cast<int>(name.size())));
    EditName->setText(name);
}

void TfrmMain::CopyKeyParametersToScreen(QAbstractButton* Sender) {
    Sender->setIcon(QIcon());
    // A file may give a key any type up to 255; only the level keys have a
    // picture, and the others keep their value without one.
    const TKeyType type = Keypad().Keytype();
    if (type == ktShift || type == ktToggle)
        Sender->setIcon(LevelImages[type]);
}

// ---------------------------------------------------------------------------
// Key layouts and key pictures

void TfrmMain::ShowLayout(int layout) {
    (layout == 48 ? spbtn48Keys : spbtn24Keys)->setChecked(true);

    const KeyPanelPlacement placement = KeyPanelPlacementFor(layout);
    KeyPanel2->setGeometry(placement.left, KeyPanel2->y(), placement.width, KeyPanel2->height());
    ledButtons_[1]->setEnabled(UpperLedsEnabled(layout));
    ledButtons_[2]->setEnabled(UpperLedsEnabled(layout));

    for (int row = 0; row < kKeypadRows; ++row) {
        for (int column = 0; column < kKeypadColumns; ++column) {
            KeyButton* button =
                keyButtons_[static_cast<std::size_t>(row * kKeypadColumns + column)];
            button->setProperty("tag", KeyIndexOfButton(layout, row, column));
            // Hidden, not only clipped, so that neither the focus chain nor a
            // screen reader reaches a key outside the layout.
            button->setVisible(KeyButtonVisible(layout, column));
        }
    }
}

void TfrmMain::RefreshKeyPictures() {
    for (KeyButton* button : keyButtons_) {
        Keypad().setKey(static_cast<std::uint8_t>(TagOf(button)));
        CopyKeyParametersToScreen(button);
    }
    ShowKeyMarks();
}

void TfrmMain::ShowKeyMarks() {
    for (KeyButton* button : keyButtons_) {
        button->setContents(ContentsOfKey(Keypad(), TagOf(button)));
        button->setAccessibleName(
            QString::fromStdString(SpokenKeyContents(Keypad(), TagOf(button))));
    }
}

void TfrmMain::SetKeypadBackground(int level) {
    QPalette palette = KeyPanel2->palette();
    const QColor background = level == 0 ? SkyBlue() : LevelTwoGray();
    palette.setColor(QPalette::Window, background);
    // The panel's colours stay in a dark palette too; what is written on it
    // reads on them.
    palette.setColor(QPalette::WindowText,
                     LegibleOn(this->palette().color(QPalette::WindowText), background));
    KeyPanel2->setPalette(palette);
}

// ---------------------------------------------------------------------------
// Handlers of the key, level and view controls

void TfrmMain::KeyClick(QAbstractButton* button) {
    session_.SelectKey(static_cast<std::uint8_t>(TagOf(button)));
    FocusGrid();
}

void TfrmMain::KeyRightMouseDown(QAbstractButton* button, const QPoint& globalPos) {
    // A right-click gives up a waiting swap.
    session_.FinishSwap(std::nullopt);
    button->setChecked(true);
    KeyClick(button);
    popupKeyButton_ = button;
    popmenuKeyType->popup(globalPos);
}

void TfrmMain::KeyMenuKey(QAbstractButton* button) {
    // The platform may report the key both as a key and as a menu request.
    if (popmenuKeyType->isVisible())
        return;
    KeyRightMouseDown(button, button->mapToGlobal(button->rect().center()));
}

void TfrmMain::TabControlLevelChange(int index) {
    session_.SelectLevel(index);
}

void TfrmMain::spbtn24KeysClick() {
    if (!session_.ChooseLayout(24))
        spbtn48Keys->setChecked(true);
}

void TfrmMain::spbtn48KeysClick() {
    session_.ChooseLayout(48);
}

void TfrmMain::chkboxAutoRepeatClick() {
    session_.SetAutoRepeat(chkboxAutoRepeat->isChecked());
    FocusGrid();
}

void TfrmMain::EditNameKeyDown(QKeyEvent* event) {
    if (!IsEnterKey(event->key()))
        return;
    // Held down, Enter repeats into the grid; those repeats are not typing.
    enterHeldFromName_ = true;
    FocusGrid();
}

bool TfrmMain::IsRepeatOfEnterFromName(const QKeyEvent* event) {
    if (!enterHeldFromName_)
        return false;
    if (IsEnterKey(event->key()) && event->isAutoRepeat())
        return true;
    // A key pressed afresh ends the hold; a fresh Enter is typed as usual.
    if (!event->isAutoRepeat())
        enterHeldFromName_ = false;
    return false;
}

void TfrmMain::EditNameEdited(const QString& text) {
    // Every edit the user makes (typing, deleting, pasting, cutting, undoing,
    // from the keyboard or the field's menu) and nothing else.
    session_.SetMacroName(text.toStdString());
}

void TfrmMain::popmenuKeyTypePopup() {
    ShiftKeyMenuItem->setChecked(Keypad().Keytype() == ktShift);
    ToggleKeyMenuItem->setChecked(Keypad().Keytype() == ktToggle);
}

void TfrmMain::KeyTypeMenuItemClick(QAction* item, bool checked) {
    // The item's check mark has turned over already.
    QAction* other = item == ShiftKeyMenuItem ? ToggleKeyMenuItem : ShiftKeyMenuItem;
    other->setChecked(false);
    const TKeyType itemType = item == ShiftKeyMenuItem ? ktShift : ktToggle;
    session_.SetKeyType(checked ? itemType : ktNormal);
    QAbstractButton* button =
        popupKeyButton_ != nullptr ? popupKeyButton_ : keyButtonGroup_->checkedButton();
    if (button != nullptr)
        CopyKeyParametersToScreen(button);
}

void TfrmMain::GridSelectCell(int row, int column) {
    if (row < 0 || column < 0)
        return;
    UpdateKeyboard(Keypad().GetModifierSet(static_cast<std::uint8_t>(IndexOfCell({row, column}))));
}

void TfrmMain::GridMouseDown(const QPoint& globalPos) {
    popmenuClearMacro->popup(globalPos);
}

void TfrmMain::popmenuClearMacroPopup() {
    menuitemViewKeysAsText->setChecked(!Keypad().bViewInHex);
    menuitemViewKeysAsHex->setChecked(Keypad().bViewInHex);
}

void TfrmMain::menuitemViewKeysAsTextClick() {
    session_.SetViewInHex(false);
}

void TfrmMain::menuitemViewKeysAsHexClick() {
    session_.SetViewInHex(true);
}

void TfrmMain::FocusGrid() {
    Grid->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Events

void TfrmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!bFirstShow_)
        return;
    bFirstShow_ = false;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    FocusGrid();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) &&
        HandsUndoKeysToHistory(watched, static_cast<QKeyEvent*>(event))) {
        // A line field would take Undo and Redo for its own text; these keys
        // go to the definition's history instead.
        if (type == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (HandleUndoKeys(static_cast<QKeyEvent*>(event)))
            return true;
    }
    if (type == QEvent::KeyPress && KeyboardUseKeyPress(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == Grid) {
        if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (IsRepeatOfEnterFromName(key))
                return true;
            return GridKeyDown(key) || GridKeyPress(key);
        }
        if (type == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (IsEnterKey(key->key()) && !key->isAutoRepeat())
                enterHeldFromName_ = false;
            GridKeyUp(key);
        }
        // The release of a key held down here goes wherever the keyboard
        // went (another control, another window, a menu).
        if (type == QEvent::FocusOut)
            session_.PcKeysLost();
        return false;
    }
    if (watched == Grid->viewport()) {
        if (type == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            GridMouseDown(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    if (watched == EditName) {
        if (type == QEvent::KeyPress)
            EditNameKeyDown(static_cast<QKeyEvent*>(event));
        return false;
    }
    if (watched == edManualInput) {
        if (type == QEvent::KeyPress)
            return edManualInputKeyPress(static_cast<QKeyEvent*>(event));
        return false;
    }
    if (IsMenuKey(event)) {
        for (QToolButton* button : keyButtons_) {
            if (watched == button) {
                KeyMenuKey(button);
                return true;
            }
        }
    }
    if (type == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        const QPoint globalPos = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        for (QToolButton* button : keyButtons_) {
            if (watched == button) {
                KeyRightMouseDown(button, globalPos);
                return true;
            }
        }
        for (std::size_t i = 0; i < ledButtons_.size(); ++i) {
            if (watched == ledButtons_[i]) {
                if (ledButtons_[i]->isEnabled())
                    LedButtonClick(static_cast<int>(i) + 1, globalPos);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarvo::editor
