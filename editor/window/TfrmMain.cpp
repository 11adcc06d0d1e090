// The main window: its construction, the hooks of the file code, and the view
// of the selected key and level (keypad picture, level tabs, header, grid).
#include "editor/window/TfrmMain.h"

#include "desktop/QtDocumentOpener.h"
#include "desktop/QtFileDialogs.h"
#include "desktop/QtProgramStarter.h"
#include "editor/files/UserDataImage.h"
#include "editor/model/MacroCodes.h"
#include "editor/properties/TfrmParameters.h"
#include "editor/window/EditorMessages.h"
#include "editor/window/PlatformCapsLock.h"
#include "editor/window/QtTextClipboard.h"
#include "editor/window/WindowColours.h"
#include "editor/window/logic/EditorSettingsFile.h"
#include "editor/window/logic/GridCells.h"
#include "editor/window/logic/KeypadLayout.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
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

const char kUpperKeysQuestion[] =
    "Keys 25 to 48 are not empty. The 24-key layout does not save them: a save after the "
    "switch removes them from the definition and its .hex file.\n\nSwitch to 24 keys?";

// True when a key the 24-key layout leaves out holds anything a save of the
// 48-key layout would write: a code, a name, an auto-repeat flag or a key type.
bool UpperKeysInUse(const TKeypadClass& keypad) {
    for (std::uint8_t key = 24; key < kKeyCount; ++key) {
        if (!(keypad.KeyData(key) == TKeyDataRec{}))
            return true;
    }
    return false;
}

} // namespace

TfrmMain::TfrmMain(const std::string& documentsFolder, std::unique_ptr<MessageBoxes> boxes,
                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      settings_(documentsFolder), keypad_(this), files_(keypad_, *this, settings_),
      boxes_(std::move(boxes)), fileDialogs_(std::make_unique<QtFileDialogs>(this)),
      programStarter_(std::make_unique<QtProgramStarter>()),
      documentOpener_(std::make_unique<QtDocumentOpener>()),
      programFolder_(QCoreApplication::applicationDirPath().toStdString()),
      clipboard_(std::make_unique<QtTextClipboard>()),
      capsLockProbe_(MakePlatformCapsLockProbe(QGuiApplication::platformName().toStdString())) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("KeywrightTarvo"));
    setFixedSize(kWindowClientWidth, kWindowClientHeight);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    BuildToolBar();
    BuildLayoutChooser();
    BuildKeyPanel();
    BuildLevelTabs();
    BuildEntryArea();
    // Nothing to save yet.
    ToolBtnSave->setEnabled(false);

    ResetHistory();
}

TfrmParameters* TfrmMain::Parameters() {
    // The properties dialog lives as long as the window; an Apply or OK that
    // changes a value marks the definition changed and is one undo step.
    if (frmParameters_ == nullptr)
        frmParameters_ = new TfrmParameters(
            keypad_, [this] { return guiKeyLayout_; },
            [this] {
                RecordEdit("Keypad Properties", CurrentPlace());
                ChangesPending(true);
            },
            this);
    return frmParameters_;
}

TfrmMain::~TfrmMain() {
    // The model must not ask a half-destroyed window for its keyboard state.
    keypad_.setKeyboardState(nullptr);
}

void TfrmMain::setFileDialogs(std::unique_ptr<FileDialogs> dialogs) {
    fileDialogs_ = std::move(dialogs);
}

void TfrmMain::setClipboard(std::unique_ptr<TextClipboard> clipboard) {
    clipboard_ = std::move(clipboard);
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

void TfrmMain::Start(const std::string& definitionPath) {
    const Result folders = settings_.create();
    if (!folders.ok())
        ShowError(*boxes_, QString::fromStdString(folders.error()));

    ChangeGuiLayout(ReadKeyLayout(settings_.editorSettingsFile()));
    bool loadedDefinition = false;
    if (definitionPath.empty()) {
        ChangesPending(false);
        SetCaption("KeywrightTarvo - untitled.ckd");
    } else if (const WarnedResult loaded = files_.LoadDefinitionFile(definitionPath);
               !loaded.ok()) {
        ShowError(*boxes_, QString::fromStdString(loaded.error()));
    } else if (DefinitionFileExists(definitionPath)) {
        // Download then takes the .hex file beside it, as after Open.
        hexFileParam_ = HexPathFor(definitionPath);
        loadedDefinition = true;
        if (!loaded.warning().empty())
            ShowWarning(*boxes_, QString::fromStdString(loaded.warning()));
    }
    ResetHistory();
    UpdatePortPanel();
    if (loadedDefinition)
        CheckImageBesideDefinition();
}

// ---------------------------------------------------------------------------
// Refresh and the pending-changes mark

void TfrmMain::CopyDataToScreen(int GridIndex) {
    const GridCell cursor = CellOfIndex(GridIndex);
    if (IsSelectableCell(cursor) && cursor.row < kGridRows)
        Grid->setCurrentCell(cursor.row, cursor.column);
    for (int i = 0; i < kGridCodeCells; ++i) {
        const GridCell cell = CellOfIndex(i);
        Grid->item(cell.row, cell.column)
            ->setText(QString::fromStdString(keypad_.GetDisplayValue(i)));
    }
    UpdateKeyboard(keypad_.GetModifierSet(static_cast<std::uint8_t>(GridIndex)));
    lblMacroHeader->setText(
        QString::fromStdString(MacroHeaderText(keypad_.Key(), keypad_.Level())));
    lblBytesUsed->setText(QString::number(kMacroCapacity - keypad_.CodeCount()));
    chkboxAutoRepeat->setChecked(keypad_.CanAutoRepeat());
    Gauge1->setValue(keypad_.CodeCount());
    ShowMacroName();
}

void TfrmMain::ShowMacroName() {
    // Typing stops at 25 characters; a longer name from a file is shown whole
    // (and typing cannot make it longer still). A name far longer than any
    // real one (a file can hold megabytes in one) would take the field seconds
    // to lay out: it shows its beginning, and cannot be edited there, so that
    // no edit cuts it.
    const std::string full = keypad_.GetMacroName();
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
    const TKeyType type = keypad_.Keytype();
    if (type == ktShift || type == ktToggle)
        Sender->setIcon(LevelImages[type]);
}

void TfrmMain::ChangesPending(bool Value) {
    // Cleared by a load, a save or New: the definition as it is now is the
    // saved one, the one undo returns to without the mark.
    if (!Value)
        history_.MarkSaved();
    bPendingChanges = Value;
    ToolBtnSave->setEnabled(Value);
    const QString caption = windowTitle();
    if (Value && !caption.endsWith(QLatin1Char('*')))
        setWindowTitle(caption + QLatin1Char('*'));
}

// ---------------------------------------------------------------------------
// Key layouts and key pictures

void TfrmMain::ChangeGuiLayout(int NumberOfKeys) {
    guiKeyLayout_ = NormalizedLayout(NumberOfKeys);
    (guiKeyLayout_ == 48 ? spbtn48Keys : spbtn24Keys)->setChecked(true);

    const KeyPanelPlacement placement = KeyPanelPlacementFor(guiKeyLayout_);
    KeyPanel2->setGeometry(placement.left, KeyPanel2->y(), placement.width, KeyPanel2->height());
    ledButtons_[1]->setEnabled(UpperLedsEnabled(guiKeyLayout_));
    ledButtons_[2]->setEnabled(UpperLedsEnabled(guiKeyLayout_));

    for (int row = 0; row < kKeypadRows; ++row) {
        for (int column = 0; column < kKeypadColumns; ++column) {
            keyButtons_[static_cast<std::size_t>(row * kKeypadColumns + column)]->setProperty(
                "tag", KeyIndexOfButton(guiKeyLayout_, row, column));
        }
    }
    RefreshKeyPictures();
    SelectKeyOneOnLevelOne();
    CopyDataToScreen(keypad_.NumOfElements());
}

void TfrmMain::RefreshKeyPictures() {
    for (QToolButton* button : keyButtons_) {
        keypad_.setKey(static_cast<std::uint8_t>(TagOf(button)));
        CopyKeyParametersToScreen(button);
    }
}

void TfrmMain::SelectKeyOneOnLevelOne() {
    SelectLevelTab1();
    keypad_.setKey(0);
    keypad_.setLevel(0);
    keyButtons_[0]->setChecked(true);
}

void TfrmMain::SetKeypadBackground(int level) {
    QPalette palette = KeyPanel2->palette();
    palette.setColor(QPalette::Window, level == 0 ? SkyBlue() : LevelTwoGray());
    KeyPanel2->setPalette(palette);
}

// ---------------------------------------------------------------------------
// Window hooks

void TfrmMain::setGuiKeyLayout(int layout) {
    guiKeyLayout_ = NormalizedLayout(layout);
}

void TfrmMain::SelectLevelTab1() {
    const QSignalBlocker quiet(TabControlLevel);
    TabControlLevel->setCurrentIndex(0);
    SetKeypadBackground(0);
}

void TfrmMain::SetCaption(const std::string& text) {
    setWindowTitle(QString::fromStdString(text));
}

void TfrmMain::SetSavePath(const std::string& path) {
    savePath_ = path;
}

// ---------------------------------------------------------------------------
// Keyboard state for the model

std::uint8_t TfrmMain::GetModifiers() const {
    return modifierLatch_.Value();
}

bool TfrmMain::SystemCapsLockOn() const {
    if (const std::optional<bool> on = capsLockProbe_->CapsLockOn())
        return *on;
    return typedCapsLock_.value_or(false);
}

bool TfrmMain::SystemShiftDown() const {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

// ---------------------------------------------------------------------------
// Handlers of the key, level and view controls

void TfrmMain::KeyClick(QAbstractButton* button) {
    if (swapSource_) {
        FinishSwap(static_cast<std::uint8_t>(TagOf(button)));
        FocusGrid();
        return;
    }
    keypad_.setKey(static_cast<std::uint8_t>(TagOf(button)));
    CopyDataToScreen(keypad_.NumOfElements());
    FocusGrid();
}

void TfrmMain::KeyRightMouseDown(QAbstractButton* button, const QPoint& globalPos) {
    // A right-click gives up a waiting swap.
    FinishSwap(std::nullopt);
    button->setChecked(true);
    KeyClick(button);
    popupKeyButton_ = button;
    popmenuKeyType->popup(globalPos);
}

void TfrmMain::TabControlLevelChange(int index) {
    keypad_.setLevel(static_cast<std::uint8_t>(index));
    CopyDataToScreen(keypad_.NumOfElements());
    SetKeypadBackground(index);
}

void TfrmMain::spbtn24KeysClick() {
    FinishSwap(std::nullopt);
    // A save of the 24-key layout leaves keys 25 to 48 out of both files.
    if (guiKeyLayout_ == 48 && UpperKeysInUse(keypad_) &&
        AskYesNo(*boxes_, QString::fromLatin1(kUpperKeysQuestion)) != MessageAnswer::Yes) {
        spbtn48Keys->setChecked(true);
        return;
    }
    SwitchLayout(24, "24-Key Layout");
}

void TfrmMain::spbtn48KeysClick() {
    FinishSwap(std::nullopt);
    SwitchLayout(48, "48-Key Layout");
}

void TfrmMain::SwitchLayout(int layout, const std::string& stepName) {
    const EditPlace before = CurrentPlace();
    const int old = guiKeyLayout_;
    ChangeGuiLayout(layout);
    RecordEdit(stepName, before);
    // The layout is part of what a save writes: the key count of the
    // definition file and the keys of the image.
    if (guiKeyLayout_ != old)
        ChangesPending(true);
}

void TfrmMain::chkboxAutoRepeatClick() {
    const bool checked = chkboxAutoRepeat->isChecked();
    if (checked != keypad_.CanAutoRepeat()) {
        const EditPlace before = CurrentPlace();
        keypad_.setCanAutoRepeat(checked);
        RecordEdit(checked ? "Auto-Repeat On" : "Auto-Repeat Off", before);
        ChangesPending(true);
    }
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
    const EditPlace before = CurrentPlace();
    keypad_.SetMacroName(text.toStdString());
    // Typing a name is one step for its key and level.
    RecordEdit("Name", before,
               "name " + std::to_string(before.key) + " " + std::to_string(before.level));
    ChangesPending(true);
}

void TfrmMain::popmenuKeyTypePopup() {
    ShiftKeyMenuItem->setChecked(keypad_.Keytype() == ktShift);
    ToggleKeyMenuItem->setChecked(keypad_.Keytype() == ktToggle);
}

void TfrmMain::KeyTypeMenuItemClick(QAction* item, bool checked) {
    // The item's check mark has turned over already.
    QAction* other = item == ShiftKeyMenuItem ? ToggleKeyMenuItem : ShiftKeyMenuItem;
    other->setChecked(false);
    const TKeyType itemType = item == ShiftKeyMenuItem ? ktShift : ktToggle;
    const EditPlace before = CurrentPlace();
    keypad_.setKeytype(checked ? itemType : ktNormal);
    RecordEdit(checked ? (itemType == ktShift ? "Shift Level Key" : "Toggle Level Key")
                       : "Normal Key",
               before);
    QAbstractButton* button =
        popupKeyButton_ != nullptr ? popupKeyButton_ : keyButtonGroup_->checkedButton();
    if (button != nullptr)
        CopyKeyParametersToScreen(button);
    ChangesPending(true);
}

void TfrmMain::GridSelectCell(int row, int column) {
    if (row < 0 || column < 0)
        return;
    UpdateKeyboard(keypad_.GetModifierSet(static_cast<std::uint8_t>(IndexOfCell({row, column}))));
}

void TfrmMain::GridMouseDown(const QPoint& globalPos) {
    popmenuClearMacro->popup(globalPos);
}

void TfrmMain::popmenuClearMacroPopup() {
    menuitemViewKeysAsText->setChecked(!keypad_.bViewInHex);
    menuitemViewKeysAsHex->setChecked(keypad_.bViewInHex);
}

void TfrmMain::menuitemViewKeysAsTextClick() {
    keypad_.bViewInHex = false;
    CopyDataToScreen(keypad_.NumOfElements());
}

void TfrmMain::menuitemViewKeysAsHexClick() {
    keypad_.bViewInHex = true;
    CopyDataToScreen(keypad_.NumOfElements());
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
