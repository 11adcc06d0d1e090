// The session's undo and redo of changes to the definition, and Copy Key,
// Paste Key and Swap With Key.
#include "editor/files/DefinitionListing.h"
#include "editor/model/CodeDisplay.h"
#include "editor/session/EditorBoxes.h"
#include "editor/session/EditorSession.h"

#include <algorithm>
#include <vector>

namespace tarvo::editor {

namespace {

// "2 and 5", "2, 5 and 9": key numbers as the window shows them.
std::string KeyNumberList(const std::vector<int>& keys) {
    // The keys are zero-based: {1, 4, 8} becomes "2, 5 and 9", with " and " only before the last.
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0)
            text += i + 1 == keys.size() ? " and " : ", ";
        text += std::to_string(keys[i] + 1);
    }
    return text;
}

} // namespace

EditPlace EditorSession::CurrentPlace() const {
    return EditPlace{keypad_.Key(), keypad_.Level(), view_.GridCursor()};
}

void EditorSession::RecordEdit(const std::string& name, EditPlace before,
                               const std::string& mergeTag) {
    // A larger action such as EraseMacro records once itself, after its parts are done and the
    // counter is back at zero.
    if (collecting_ > 0)
        return;
    view_.ShowKeyMarks();
    // committed_ is the state before the edit and the keypad the state after it. The new state is
    // captured only when Record reports true, so committed_ keeps matching the last recorded
    // state.
    if (history_.Record(name, committed_, before, keypad_, guiKeyLayout_, CurrentPlace(), mergeTag))
        committed_ = CaptureDefinition(keypad_, guiKeyLayout_);
    UpdateUndoActions();
}

// Call this after the model has been loaded or emptied: the state captured here is what the next
// edit is compared with.
void EditorSession::ResetHistory() {
    history_.Clear();
    committed_ = CaptureDefinition(keypad_, guiKeyLayout_);
    UpdateUndoActions();
}

std::string EditorSession::InsertionName(std::int32_t position) const {
    // position lies one past the inserted code, so 3 names Values[2]. Zero has no code before it,
    // and kMacroValueCount itself is still valid because it reads the last element.
    if (position <= 0 || position > kMacroValueCount)
        return "Insert";
    const std::int32_t code = keypad_.CurrentMacro().Values[static_cast<std::size_t>(position - 1)];
    return "Insert '" + CodeDisplayText(code, false) + "'";
}

void EditorSession::UpdateUndoActions() {
    const std::string undo = history_.UndoName();
    const std::string redo = history_.RedoName();
    view_.ShowUndoRedo(undo.empty() ? "Undo" : "Undo " + undo, history_.CanUndo(),
                       redo.empty() ? "Redo" : "Redo " + redo, history_.CanRedo());
}

bool EditorSession::Undo() {
    // A waiting swap is given up first, since ending it selects its source key and would otherwise
    // disturb the place shown for the step.
    FinishSwap(std::nullopt);
    const std::optional<HistoryMove> move = history_.Undo(keypad_);
    if (move)
        ShowPlace(*move);
    return move.has_value();
}

bool EditorSession::Redo() {
    FinishSwap(std::nullopt);
    const std::optional<HistoryMove> move = history_.Redo(keypad_);
    if (move)
        ShowPlace(*move);
    return move.has_value();
}

void EditorSession::ShowPlace(const HistoryMove& move) {
    // The keypad already holds the restored state, but guiKeyLayout_ may still be the old one, so
    // the layout comes from the move. Without this capture the next edit would be recorded against
    // the state before the undo or redo.
    committed_ = CaptureDefinition(keypad_, move.layout);
    if (move.layout != guiKeyLayout_)
        ChangeGuiLayout(move.layout); // selects key 1 and redraws every key picture
    else
        view_.ShowKeyPictures();
    // The key and level are set after any layout change, because ChangeGuiLayout goes back to key
    // 1 on level 1.
    view_.ShowSelectedKey(move.place.key);
    keypad_.setKey(move.place.key);
    view_.ShowLevel(move.place.level);
    keypad_.setLevel(move.place.level);
    // Needs the key and level set above, as the count is that of the macro in view. A recorded
    // cell 7 in a macro of 4 codes becomes 4, the cell after the last code.
    const int cell = std::clamp(move.place.cell, 0, static_cast<int>(keypad_.NumOfElements()));
    view_.ShowMacro(cell);
    ShowHistoryMark();
    UpdateUndoActions();
}

void EditorSession::ShowHistoryMark() {
    if (history_.ChangedSinceSave()) {
        ChangesPending(true);
        return;
    }
    // Back at the saved definition: no mark, nothing to save.
    pendingChanges_ = false;
    view_.ShowPendingChanges(false);
    if (!caption_.empty() && caption_.back() == '*')
        caption_.pop_back();
    view_.ShowCaption(caption_);
}

// ---------------------------------------------------------------------------
// Copy, paste and swap of keys

void EditorSession::CopyKey() {
    FinishSwap(std::nullopt);
    const std::uint8_t key = keypad_.Key();
    copiedKey_ = keypad_.KeyData(key);
    view_.ShowPasteAvailable();
    clipboard_->SetText(KeyListing(keypad_, key));
}

bool EditorSession::PasteKey() {
    FinishSwap(std::nullopt);
    if (!copiedKey_)
        return false;
    const EditPlace before = CurrentPlace();
    const std::uint8_t target = keypad_.Key();
    // A separate copy, so that a refused key type changes this paste only and copiedKey_ can still
    // be pasted elsewhere with its own type.
    TKeyDataRec pasted = *copiedKey_;

    // The keypad takes at most two keys of each level type; a third keeps
    // the type it had.
    std::string refusal;
    if (pasted.KeyType == ktShift || pasted.KeyType == ktToggle) {
        std::vector<int> others;
        // Only keys of the layout shown count towards the limit; in the 24-key layout, keys 25 to
        // 48 are not looked at.
        const int keyCount = guiKeyLayout_ == 48 ? 48 : 24;
        for (int key = 0; key < keyCount; ++key) {
            // The target is left out because its type is about to be replaced: pasting a shift key
            // onto one of two shift keys finds one other and is allowed.
            if (key != target &&
                keypad_.KeyData(static_cast<std::uint8_t>(key)).KeyType == pasted.KeyType)
                others.push_back(key);
        }
        // With shift keys 2 and 5, pasting a third onto key 9 keeps the type of key 9, but the
        // rest of the copied record still goes in.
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
    view_.ShowSelectedKey(target);
    view_.ShowSelectedKeyPicture();
    view_.ShowMacro(keypad_.NumOfElements());
    RecordEdit("Paste Key", before);
    ChangesPending(true);
    if (!refusal.empty())
        ShowWarning(*boxes_, refusal);
    return true;
}

void EditorSession::StartSwap() {
    swapSource_ = keypad_.Key();
    view_.ShowSwapWaiting(swapSource_);
}

// Does nothing when no swap is waiting, so other commands call it with nullopt up front to drop
// one. SelectKey passes the clicked key instead.
void EditorSession::FinishSwap(std::optional<std::uint8_t> otherKey) {
    if (!swapSource_)
        return;
    const std::uint8_t source = *swapSource_;
    swapSource_.reset();
    view_.ShowSwapWaiting(std::nullopt);
    if (!otherKey || *otherKey == source) {
        // Given up: the key that asked for the swap stays selected.
        view_.ShowSelectedKey(source);
        keypad_.setKey(source);
        view_.ShowMacro(keypad_.NumOfElements());
        return;
    }
    EditPlace before = CurrentPlace();
    // The step's starting place is the key that asked for the swap, so undo can return to it even
    // if another key is current by now.
    before.key = source;
    // Held as a copy, because the next line overwrites the source key's record.
    const TKeyDataRec first = keypad_.KeyData(source);
    keypad_.setKeyData(source, keypad_.KeyData(*otherKey));
    keypad_.setKeyData(*otherKey, first);
    // The key types travel with the records, so the pictures are redrawn before the selection
    // moves to the other key.
    view_.ShowKeyPictures();
    view_.ShowSelectedKey(*otherKey);
    keypad_.setKey(*otherKey);
    view_.ShowMacro(keypad_.NumOfElements());
    RecordEdit("Swap Keys " + std::to_string(source + 1) + " and " + std::to_string(*otherKey + 1),
               before);
    ChangesPending(true);
}

} // namespace tarvo::editor
