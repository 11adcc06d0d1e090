#pragma once

#include "common/SettingsFolder.h"
#include "desktop/DocumentOpener.h"
#include "desktop/FileDialogs.h"
#include "desktop/MessageBoxes.h"
#include "desktop/ProgramStarter.h"
#include "editor/files/FileIO.h"
#include "editor/model/KeypadClass.h"
#include "editor/session/EditorSession.h"
#include "editor/session/EditorView.h"
#include "editor/session/TextClipboard.h"
#include "editor/window/logic/CapsLockProbe.h"
#include "editor/window/logic/ManualEntry.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QCloseEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QRadioButton;
class QSlider;
class QTabBar;
class QTableWidget;
class QToolBar;
class QToolButton;

namespace tarvo {
class TfrmParameters;
}

namespace tarvo::editor {

class KeyButton;
class ManualInputValidator;

// The editor's main window: the keypad picture with its layout chooser, the
// level tabs, the macro header and grid of the selected key and level, and the
// code entry area below them. Its handlers pass the user's commands on to the
// EditorSession it owns, which holds the definition, the files and the
// history; it draws what the session tells it as its EditorView.
class TfrmMain : public QWidget, private EditorView {
    Q_OBJECT

  public:
    // The settings folder lies in `documentsFolder`; it is created by Start.
    // The window opens and saves files through Qt file dialogs and starts
    // programs from the application's own folder until told otherwise.
    TfrmMain(const std::string& documentsFolder, std::unique_ptr<MessageBoxes> boxes,
             QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The open and save dialogs, the program starter, the document opener and
    // the folder the companion programs and help documents are looked for in.
    void setFileDialogs(std::unique_ptr<FileDialogs> dialogs);
    void setProgramStarter(std::unique_ptr<ProgramStarter> starter);
    void setDocumentOpener(std::unique_ptr<DocumentOpener> opener);
    void setProgramFolder(const std::string& folder) { programFolder_ = folder; }
    // The editor's behaviour behind the window.
    EditorSession& Session() { return session_; }
    // Where Copy Key puts the key's listing text (the system clipboard until
    // told otherwise).
    void setClipboard(std::unique_ptr<TextClipboard> clipboard);
    // Where the PC keyboard's Caps Lock state comes from (the platform's
    // probe until told otherwise).
    void setCapsLockProbe(std::unique_ptr<CapsLockProbe> probe);

    // The rest of start-up: creates the settings folders (a failure is
    // reported and start-up goes on), reads the key layout from the editor
    // settings file and shows it, then, without a definition path, marks the
    // definition unchanged under the caption "KeywrightTarvo - untitled.ckd";
    // with one, loads it and sets HexFileParam (errors go to the prompter; a
    // path with no file leaves the caption "KeywrightTarvo"). Then shows the
    // port, and copies the keycap templates found beside the program into the
    // keycap folder when it holds none of them (a failure is reported and
    // start-up goes on).
    void Start(const std::string& definitionPath = {});

    // Shows the keypad port from the loader settings file on the port panel;
    // a negative port number leaves the panel as it was.
    void UpdatePortPanel() { session_.UpdatePortPanel(); }

    // --- The view of the selected key and level ---

    // Refreshes the header and the grid from the model and puts the grid's
    // cursor on cell GridIndex.
    void CopyDataToScreen(int GridIndex);
    // Sets the picture of key button Sender from the Keytype of the model's
    // current key (the caller selects the button's key first).
    void CopyKeyParametersToScreen(QAbstractButton* Sender);
    // Sets or clears the pending-changes mark: Save enabled exactly while
    // set, one "*" at the end of the caption.
    void ChangesPending(bool Value) { session_.ChangesPending(Value); }
    // Switches to the 48-key layout for 48, else to the 24-key layout; selects
    // key 1 on level 1 and refreshes. Changes neither the model nor the mark.
    void ChangeGuiLayout(int NumberOfKeys) { session_.ChangeGuiLayout(NumberOfKeys); }
    // For every key button, hidden ones too: select its key in the model and
    // set its picture and its marks. Leaves the model's Key at the last
    // button's key.
    void RefreshKeyPictures();
    // --- Code entry ---

    // Inserts a key number, typed character, delay or LED command at the
    // grid's cursor ("Macro Full!" when there is no room).
    void AddData(int Value) { session_.AddData(Value); }
    // Inserts one raw byte at the grid's cursor.
    void AddByte(int Value) { session_.AddByte(Value); }
    // Removes the codes of the grid's selection, starting at code Index.
    void RemoveData(int Index) { session_.RemoveData(Index); }
    // Shows the set on the on-screen Shift and Ctrl buttons.
    void UpdateKeyboard(TSetModifierKeys mkset);

    // --- The keyboard state the model asks for ---

    // The on-screen modifier latch.
    std::uint8_t GetModifiers() const { return session_.GetModifiers(); }
    // The PC keyboard's Caps Lock as the platform reports it. Where it
    // cannot tell: while a letter typed into the grid is being entered, its
    // case against the Shift key tells; at any other time this reports off.
    bool SystemCapsLockOn() const { return session_.SystemCapsLockOn(); }
    // A Shift key of the PC keyboard is down, as the window system reports it.
    bool SystemShiftDown() const { return session_.SystemShiftDown(); }

    // --- What the file code calls ---

    int GuiKeyLayout() const { return session_.GuiKeyLayout(); }
    void setGuiKeyLayout(int layout) { session_.setGuiKeyLayout(layout); }
    void SelectLevelTab1() { session_.SelectLevelTab1(); }
    void SetCaption(const std::string& text) { session_.SetCaption(text); }
    void SetSavePath(const std::string& path) { session_.SetSavePath(path); }

    // --- What the file commands build on ---

    TKeypadClass& Keypad() { return session_.Keypad(); }
    const TKeypadClass& Keypad() const { return session_.Keypad(); }
    FileIO& Files() { return session_.Files(); }
    const SettingsFolder& Settings() const { return session_.Settings(); }
    // The settings folder's path.
    const std::string& DirString() const { return session_.Settings().path(); }
    bool PendingChanges() const { return session_.PendingChanges(); }
    // The path Save uses; "untitled.ckd" until a definition is loaded or saved.
    const std::string& SavePath() const { return session_.SavePath(); }
    // The loader's argument: the .hex path of the current definition, empty
    // for none. It travels as one argument, so it carries no quotes.
    const std::string& HexFileParam() const { return session_.HexFileParam(); }
    // The port panel (empty until the port is shown there).
    QLabel* PortPanel() const { return panelPort; }
    // The properties dialog, built the first time it is asked for.
    TfrmParameters* Parameters();
    // The key the next key click swaps with the one Swap With Key was chosen
    // for; nothing while no swap is waiting.
    std::optional<std::uint8_t> PendingSwap() const { return session_.PendingSwap(); }

  public slots:
    // Tool bar commands.
    void ToolBtnNewClick();
    void ToolBtnOpenClick();
    void ToolBtnSaveClick();
    void ToolBtnSaveAsClick();
    void ToolBtnParametersClick();
    void btnLinkpickClick();
    void ToolBtnDownloadClick();
    void ToolButtonTestClick();
    // The Key Labels button's menu: the keycap documents dialog, and the
    // label sheet of the definition (asks for its settings, writes
    // "<definition name> labels.pdf" into the keycap folder and opens it).
    void ToolButtonKeyLabelsClick();
    void PrintLabelsClick();
    // The Help button's menu.
    void HelpGettingStartedClick();
    void HelpUserManualClick();
    void HelpAboutClick();
    // Undo and redo of the latest change to the definition.
    void UndoClick();
    void RedoClick();
    // The key popup menu: copy the selected key, paste onto it, swap it with
    // the next key clicked.
    void CopyKeyClick();
    void PasteKeyClick();
    void SwapKeyClick();

  protected:
    // Asks about unsaved changes (the window may stay open), then writes the
    // key layout to the editor settings file.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Building the window (TfrmMainBuild.cpp, TfrmMainEntryBuild.cpp).
    void BuildToolBar();
    void BuildLayoutChooser();
    void BuildKeyPanel();
    void BuildLevelTabs();
    void BuildMacroHeader(QWidget* page);
    void BuildGrid(QWidget* page);
    void BuildEntryArea();
    void BuildLedButtons(QWidget* area);
    void BuildDelayControls(QWidget* area);
    void BuildPcKeyboard(QWidget* area);
    void BuildManualEntry(QWidget* area);

    // Keyboard use (TfrmMainKeyboard.cpp).
    // The order Tab takes, the buttons Tab reaches and their keys.
    void SetUpKeyboardUse();
    // Makes `stop` the keypad's one Tab stop.
    void MoveKeyTabStop(QAbstractButton* stop);
    // The arrows over the keypad keys, Enter on the window's buttons and
    // Space or Enter on the LED buttons; true when the key was used.
    bool KeyboardUseKeyPress(QObject* watched, QKeyEvent* event);

    // Key, level and view handlers (TfrmMain.cpp).
    void KeyClick(QAbstractButton* button);
    void KeyRightMouseDown(QAbstractButton* button, const QPoint& globalPos);
    // The Menu key or Shift+F10 on a keypad key: as a right-click at the key.
    void KeyMenuKey(QAbstractButton* button);
    void TabControlLevelChange(int index);
    void spbtn24KeysClick();
    void spbtn48KeysClick();
    void chkboxAutoRepeatClick();
    void EditNameKeyDown(QKeyEvent* event);
    void EditNameEdited(const QString& text);
    // The macro's name in the name field.
    void ShowMacroName();
    // True for a repeat of an Enter that went down in the name field.
    bool IsRepeatOfEnterFromName(const QKeyEvent* event);
    void popmenuKeyTypePopup();
    void KeyTypeMenuItemClick(QAction* item, bool checked);
    void GridSelectCell(int row, int column);
    void GridMouseDown(const QPoint& globalPos);
    void popmenuClearMacroPopup();
    void menuitemViewKeysAsTextClick();
    void menuitemViewKeysAsHexClick();
    void SetKeypadBackground(int level);

    // Undo and redo keys (TfrmMainHistory.cpp).
    // Which of Undo (Ctrl+Z) and Redo (Ctrl+Y, Ctrl+Shift+Z) a key stands for.
    enum class UndoKey { None, Undo, Redo };
    static UndoKey UndoKeyOf(const QKeyEvent* event);
    // True when the Undo or Redo key `event` reaching `watched` is the
    // definition's: always in the grid and the name field; in the manual
    // field only when the field has no typing of its own to undo or redo.
    // Elsewhere the window's shortcuts take them.
    bool HandsUndoKeysToHistory(const QObject* watched, const QKeyEvent* event) const;
    // True for the keys of Undo and Redo, which it then carries out.
    bool HandleUndoKeys(QKeyEvent* event);

    // Code entry handlers (TfrmMainEntry.cpp).
    void PcKeyClick(QAbstractButton* button);
    void ModifierButtonClick(QAbstractButton* button, bool down);
    void LedButtonClick(int led, const QPoint& globalPos);
    void TrackBarDelayChange(int position);
    bool GridKeyDown(QKeyEvent* event);
    bool GridKeyPress(QKeyEvent* event);
    void GridKeyUp(QKeyEvent* event);
    void GridDblClick();
    void menuitemEraseMacroClick();
    bool edManualInputKeyPress(QKeyEvent* event);
    void SetManualBase(NumberBase base);
    void spdbtnInsertClick();
    // Inserts the manual field's value; false when the field was empty.
    bool InsertManualValue();
    // The code index of the grid's cursor cell.
    int CursorIndex() const;
    void FocusGrid();

    // Companion programs and documents (TfrmMainPrograms.cpp).
    // Starts `program` of the program folder and leaves it running; false
    // when it did not start.
    bool StartProgram(std::string_view program, const std::vector<std::string>& arguments);
    void OpenHelpDocument(std::string_view fileName);

    // --- EditorView (TfrmMainView.cpp) ---
    void ShowMacro(int cursor) override { CopyDataToScreen(cursor); }
    void ShowLayout(int layout) override;
    void ShowKeyPictures() override { RefreshKeyPictures(); }
    void ShowKeyMarks() override;
    void ShowSelectedKeyPicture() override;
    void ShowSelectedKey(std::uint8_t key) override;
    void ShowLevel(int level) override;
    void ShowCaption(const std::string& caption) override;
    void ShowPendingChanges(bool pending) override;
    void ShowUndoRedo(const std::string& undoText, bool canUndo, const std::string& redoText,
                      bool canRedo) override;
    void ShowPasteAvailable() override;
    void ShowSwapWaiting(std::optional<std::uint8_t> sourceKey) override;
    void ShowPort(const PortPanelView& port) override;
    void ShowBusy(bool busy) override;
    int GridCursor() const override { return CursorIndex(); }
    GridRect GridSelection() const override;
    void SetGridCursor(GridCell cell) override;
    std::optional<bool> CapsLockOn() const override;
    bool ShiftDown() const override;

    // The characters the name field takes by typing, and the most it shows.
    static constexpr int kNameFieldLength = 25;
    static constexpr std::size_t kNameFieldShown = 1000;

    // The editor's behaviour; dialogs and programs of the window's own.
    EditorSession session_;
    std::unique_ptr<ProgramStarter> programStarter_;
    std::unique_ptr<DocumentOpener> documentOpener_;
    std::string programFolder_;
    // Built on first use: most sessions never open it, and the window starts
    // sooner without it.
    TfrmParameters* frmParameters_ = nullptr;

    // Window state.
    bool bFirstShow_ = true;
    // The key button that opened the key-type menu.
    QAbstractButton* popupKeyButton_ = nullptr;
    std::unique_ptr<CapsLockProbe> capsLockProbe_;
    // Enter went down in the name field and has not been released: its
    // repeats reach the grid, which takes no codes from them.
    bool enterHeldFromName_ = false;

    // Tool bar.
    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolBtnNew = nullptr;
    QToolButton* ToolBtnOpen = nullptr;
    QToolButton* ToolBtnSave = nullptr;
    QToolButton* ToolBtnSaveAs = nullptr;
    QToolButton* ToolBtnParameters = nullptr;
    QToolButton* btnLinkpick = nullptr;
    QToolButton* ToolBtnDownload = nullptr;
    QToolButton* ToolButtonTest = nullptr;
    QToolButton* ToolBtnHelp = nullptr;
    QToolButton* ToolButtonKeyLabels = nullptr;
    QMenu* popmenuHelp = nullptr;
    QMenu* popmenuKeyLabels = nullptr;
    QAction* mnuPrintLabels = nullptr;

    // Keypad picture.
    QToolButton* spbtn24Keys = nullptr;
    QToolButton* spbtn48Keys = nullptr;
    QFrame* KeyPanel2 = nullptr;
    std::array<KeyButton*, 48> keyButtons_{};
    QButtonGroup* keyButtonGroup_ = nullptr;
    QMenu* popmenuKeyType = nullptr;
    QAction* ShiftKeyMenuItem = nullptr;
    QAction* ToggleKeyMenuItem = nullptr;
    QAction* CopyKeyMenuItem = nullptr;
    QAction* PasteKeyMenuItem = nullptr;
    QAction* SwapKeyMenuItem = nullptr;
    // Shared by the key popup menu, the grid's menu and the window's keys.
    QAction* menuitemUndo = nullptr;
    QAction* menuitemRedo = nullptr;
    // Pictures of the key types: [1] Shift Level, [2] Toggle Level.
    std::array<QIcon, 3> LevelImages;

    // Level tabs, macro header and grid.
    QTabBar* TabControlLevel = nullptr;
    QLabel* lblMacroHeader = nullptr;
    QLabel* lblBytesUsed = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLineEdit* EditName = nullptr;
    QCheckBox* chkboxAutoRepeat = nullptr;
    QTableWidget* Grid = nullptr;
    QMenu* popmenuClearMacro = nullptr;
    QAction* menuitemEraseMacro = nullptr;
    QAction* menuitemViewKeysAsText = nullptr;
    QAction* menuitemViewKeysAsHex = nullptr;
    QLabel* panelPort = nullptr;

    // Entry area.
    QLabel* lblInstructions = nullptr;
    std::array<QToolButton*, 3> ledButtons_{};
    std::array<QMenu*, 3> ledMenus_{};
    QToolButton* btnDelay = nullptr;
    QSlider* TrackBarDelay = nullptr;
    // The track bar's delay in words, under the track bar's end labels.
    QLabel* lblDelayValue = nullptr;
    // Modifier buttons by latch flag.
    std::map<std::uint8_t, QToolButton*> modifierButtons_;
    // The on-screen keyboard's buttons, modifiers too, row by row.
    std::vector<QToolButton*> pcKeys_;
    QLineEdit* edManualInput = nullptr;
    ManualInputValidator* manualValidator_ = nullptr;
    QRadioButton* rbDecimal = nullptr;
    QRadioButton* rbHexadecimal = nullptr;
    QToolButton* spdbtnInsert = nullptr;
};

} // namespace tarvo::editor
