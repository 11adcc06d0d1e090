#pragma once

#include "common/SettingsFolder.h"
#include "desktop/FileDialogs.h"
#include "desktop/MessageBoxes.h"
#include "editor/files/FileIO.h"
#include "editor/files/WindowHooks.h"
#include "editor/model/EditHistory.h"
#include "editor/model/KeyboardStateSource.h"
#include "editor/model/KeypadClass.h"
#include "editor/session/EditorView.h"
#include "editor/session/TextClipboard.h"
#include "editor/window/logic/ManualEntry.h"
#include "editor/window/logic/ModifierLatch.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tarvo::editor {

// How a save ended.
enum class SaveOutcome { Saved, Cancelled, Failed };

// What became of the manual field's text on Insert.
enum class ManualInsert {
    Empty,    // there was none: nothing done
    Kept,     // not inserted (not a number, or above 255): the field keeps it
    Inserted, // its byte went in: the field is emptied
};

// The editor's behaviour apart from its window: the one keypad definition, the
// file work (New, Open, Save, Save As, what they ask and the pending-changes
// mark), the current file and its .hex path, the undo history, Copy, Paste and
// Swap of keys, and code entry with the on-screen modifier latch. Reports
// through an EditorView, asks through message boxes and file dialogs.
//
// It is the model's keyboard state (the latch, and the PC keyboard as the view
// reports it) and the hooks the file code calls.
class EditorSession final : public KeyboardStateSource, public WindowHooks {
  public:
    // The settings folder lies in `documentsFolder`; it is created by Start.
    // Nothing is shown before ResetHistory or Start.
    EditorSession(EditorView& view, const std::string& documentsFolder,
                  std::unique_ptr<MessageBoxes> boxes, std::unique_ptr<FileDialogs> dialogs,
                  std::unique_ptr<TextClipboard> clipboard);
    ~EditorSession() override;
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    void SetFileDialogs(std::unique_ptr<FileDialogs> dialogs) { dialogs_ = std::move(dialogs); }
    void SetClipboard(std::unique_ptr<TextClipboard> clipboard) {
        clipboard_ = std::move(clipboard);
    }
    MessageBoxes& Boxes() { return *boxes_; }
    FileDialogs& Dialogs() { return *dialogs_; }

    // Start-up: creates the settings folders (a failure is reported and
    // start-up goes on), shows the key layout of the editor settings file,
    // then, without a definition path, marks the definition unchanged under
    // the caption "KeywrightTarvo - untitled.ckd"; with one, loads it and
    // takes its .hex path (errors are reported; a path with no file leaves the
    // caption "KeywrightTarvo"). Shows the port, and after a load tells about
    // a .hex file beside the definition that is not its image.
    void Start(const std::string& definitionPath);
    // Shows the keypad port of the loader settings file; a negative port
    // number leaves the panel as it was.
    void UpdatePortPanel();

    // --- File commands ---

    // New: after the question about unsaved changes, an empty definition in
    // the same layout under "untitled.ckd", without a .hex path.
    void New();
    // Open: the question, the open dialog, the load.
    void Open();
    // Save to the current file; an untitled one goes to Save As.
    SaveOutcome Save();
    // Save under the name the save dialog gives.
    SaveOutcome SaveAs();
    // The window is closing: false when it is to stay open (Cancel, or a
    // failed save, at the question about unsaved changes). Then writes the key
    // layout to the editor settings file (a failure is reported).
    bool Close();
    // Before the loader is started for a download: the .hex path it is to
    // take, its image brought up to date with the definition shown. Nothing,
    // with the reason reported, while changes are unsaved, without a .hex
    // path, or when the image cannot be written.
    std::optional<std::string> PrepareDownload();

    // --- The key and level in view, and their settings ---

    // A key button was clicked: it ends a waiting swap with that key, or
    // selects the key.
    void SelectKey(std::uint8_t key);
    void SelectLevel(int level);
    // The layout chooser: shows `layout` as one undo step; a layout other than
    // the one shown marks the definition changed. Going to 24 keys while keys
    // 25 to 48 hold anything asks first; false when the user said no.
    bool ChooseLayout(int layout);
    void SetAutoRepeat(bool on);
    // An edit of the name field (every edit is one, and typing a name is one
    // undo step for its key and level).
    void SetMacroName(const std::string& name);
    void SetKeyType(TKeyType type);
    void SetViewInHex(bool hex);
    // The properties dialog changed a value.
    void PropertiesChanged();

    // --- Undo and redo ---

    // True when there was a step to take back (or to do again): the view then
    // shows its place.
    bool Undo();
    bool Redo();
    // The present definition is where the history starts.
    void ResetHistory();
    // Records what changed since the last recorded state as one step, unless
    // a larger action is collecting its parts.
    void RecordEdit(const std::string& name, EditPlace before, const std::string& mergeTag = {});
    // The key, level and grid cell in view.
    EditPlace CurrentPlace() const;

    // --- Copy, paste and swap of keys ---

    // The selected key for Paste Key, and its listing to the clipboard.
    void CopyKey();
    // The copied key onto the selected one (a third level key of one type
    // keeps the type it had, and is told about). False when no key was copied.
    bool PasteKey();
    // The next key selected swaps with the selected one.
    void StartSwap();
    // Ends a waiting swap; with a key other than the first, swaps the two.
    void FinishSwap(std::optional<std::uint8_t> otherKey);
    std::optional<std::uint8_t> PendingSwap() const { return swapSource_; }

    // --- Code entry at the grid's cursor ---

    // A key number, typed character, delay or LED command ("Macro Full!"
    // when there is no room).
    void AddData(int value);
    // One raw byte.
    void AddByte(int value);
    // Removes the codes of the grid's selection, starting at code `index`.
    void RemoveData(int index);
    // Removes every code of the macro, as one step.
    void EraseMacro();
    // Characters typed into the grid, whatever keyboard layout produced them;
    // `shiftHeld` is the PC keyboard's Shift with them.
    void TypeCharacters(const std::u32string& text, bool shiftHeld);
    // The manual field's text in `base`.
    ManualInsert InsertManual(NumberBase base, const std::string& text);

    // The on-screen modifier latch.
    void SetModifierFlag(std::uint8_t flag, bool down) { latch_.SetFlag(flag, down); }
    void PcShiftDown() { latch_.PcShiftDown(); }
    void PcShiftUp() { latch_.PcShiftUp(); }
    void PcKeysLost() { latch_.PcKeysLost(); }

    // --- KeyboardStateSource ---

    std::uint8_t GetModifiers() const override { return latch_.Value(); }
    // Where the platform cannot tell: while a letter typed into the grid is
    // entered, its case against the Shift key tells; at other times, off.
    bool SystemCapsLockOn() const override;
    bool SystemShiftDown() const override { return view_.ShiftDown(); }

    // --- WindowHooks ---

    int GuiKeyLayout() const override { return guiKeyLayout_; }
    void setGuiKeyLayout(int layout) override;
    // Switches to the 48-key layout for 48, else to the 24-key layout; selects
    // key 1 on level 1 and shows it. Changes neither the model nor the mark.
    void ChangeGuiLayout(int layout) override;
    // Sets or clears the pending-changes mark: Save enabled exactly while set,
    // one "*" at the end of the caption.
    void ChangesPending(bool pending) override;
    void CopyDataToScreen(int position) override { view_.ShowMacro(position); }
    void SelectLevelTab1() override { view_.ShowLevel(0); }
    void SetCaption(const std::string& text) override;
    void SetSavePath(const std::string& path) override { savePath_ = path; }

    // --- State ---

    TKeypadClass& Keypad() { return keypad_; }
    const TKeypadClass& Keypad() const { return keypad_; }
    FileIO& Files() { return files_; }
    const SettingsFolder& Settings() const { return settings_; }
    bool PendingChanges() const { return pendingChanges_; }
    const std::string& Caption() const { return caption_; }
    // The path Save uses; "untitled.ckd" until a definition is loaded or saved.
    const std::string& SavePath() const { return savePath_; }
    // The loader's argument: the .hex path of the current definition, empty
    // for none.
    const std::string& HexFileParam() const { return hexFileParam_; }

  private:
    enum class PendingChoice { GoOn, Discard, Stop };
    // The question about unsaved changes before New, Open and closing, when
    // there are any: Yes saves and goes on (also when the Save dialog was
    // cancelled), No discards, Cancel stops. A save that failed stops too.
    PendingChoice AskAboutPendingChanges();
    SaveOutcome SaveTo(const std::string& path);
    FileDialogRequest DefinitionDialog(const char* title, const char* filter) const;
    void ShowFirstKey();
    void SelectKeyOneOnLevelOne();
    // After a load: a .hex file beside the definition that is not the image a
    // save would write is told about, and the definition marked changed.
    void CheckImageBesideDefinition();
    void SwitchLayout(int layout, const std::string& stepName);
    void ShowPlace(const HistoryMove& move);
    void ShowHistoryMark();
    void UpdateUndoActions();
    std::string InsertionName(std::int32_t position) const;
    using InsertFunction = bool (TKeypadClass::*)(std::int32_t&, std::int32_t);
    void InsertAtCursor(int value, InsertFunction insert);

    EditorView& view_;
    SettingsFolder settings_;
    TKeypadClass keypad_;
    FileIO files_;
    std::unique_ptr<MessageBoxes> boxes_;
    std::unique_ptr<FileDialogs> dialogs_;
    std::unique_ptr<TextClipboard> clipboard_;

    int guiKeyLayout_ = 24;
    bool pendingChanges_ = false;
    std::string caption_ = "KeywrightTarvo";
    std::string savePath_ = "untitled.ckd";
    std::string hexFileParam_;
    ModifierLatch latch_;
    // Caps Lock as a letter typed into the grid shows it, while it is entered.
    std::optional<bool> typedCapsLock_;

    // The undo history; the state it last recorded; how many actions are
    // collecting their parts into one step.
    EditHistory history_;
    DefinitionState committed_;
    int collecting_ = 0;
    // The key Copy Key took, for Paste Key.
    std::optional<TKeyDataRec> copiedKey_;
    std::optional<std::uint8_t> swapSource_;
};

} // namespace tarvo::editor
