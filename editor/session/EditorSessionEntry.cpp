// Code entry in the session: key numbers, typed characters, commands and bytes
// inserted at the grid's cursor, blocks of codes removed, the manual value.
#include "editor/model/TypedCharacter.h"
#include "editor/session/EditorBoxes.h"
#include "editor/session/EditorSession.h"

namespace tarvo::editor {

namespace {

const char kMacroFull[] = "Macro Full!";
const char kValueTooLarge[] = "Value exceeds 255 (decimal).";

bool IsAsciiLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool EditorSession::SystemCapsLockOn() const {
    // The view's own answer wins. typedCapsLock_ holds a value just while TypeCharacters runs
    // AddData for a letter, so otherwise an unknown state counts as off.
    if (const std::optional<bool> on = view_.CapsLockOn())
        return *on;
    return typedCapsLock_.value_or(false);
}

void EditorSession::AddData(int value) {
    InsertAtCursor(value, &TKeypadClass::InsertKey);
}

void EditorSession::AddByte(int value) {
    InsertAtCursor(value, &TKeypadClass::InsertByte);
}

void EditorSession::InsertAtCursor(int value, InsertFunction insert) {
    const EditPlace before = CurrentPlace();
    // The insert function takes position by reference. The value it leaves there is where the grid
    // is shown and what InsertionName uses to find the new code.
    std::int32_t position = view_.GridCursor();
    // A full macro returns here, before the latch, the history and the mark are touched.
    if (!(keypad_.*insert)(position, value)) {
        ShowError(*boxes_, kMacroFull);
        return;
    }
    latch_.AfterInsertion();
    view_.ShowMacro(position);
    RecordEdit(InsertionName(position), before);
    ChangesPending(true);
}

void EditorSession::RemoveData(int index) {
    const EditPlace before = CurrentPlace();
    const int countBefore = keypad_.NumOfElements();
    // Read before RemoveBlock, as the code at index is no longer there to name afterwards.
    const std::string first = keypad_.GetDisplayValue(index);
    const GridRect selection = view_.GridSelection();
    RemoveBlock(keypad_, index, selection);
    if (selection.top >= 0 && selection.left >= 0)
        view_.SetGridCursor({selection.top, selection.left});
    view_.ShowMacro(index);
    // Counted from the macro itself, not from the size of the selection: 10 codes before and 7
    // after give "Delete 3 Codes", while a single one is named by its display text.
    const int removed = countBefore - keypad_.NumOfElements();
    RecordEdit(removed == 1 ? "Delete '" + first + "'"
                            : "Delete " + std::to_string(removed) + " Codes",
               before);
    ChangesPending(true);
}

void EditorSession::EraseMacro() {
    const EditPlace before = CurrentPlace();
    // While collecting_ is above zero, the RecordEdit inside RemoveData returns at once, so the
    // whole loop becomes the one step recorded below. The mark is set by RemoveData, so an already
    // empty macro leaves it alone.
    ++collecting_;
    while (keypad_.NumOfElements() > 0)
        RemoveData(0);
    --collecting_;
    RecordEdit("Erase All Codes", before);
}

void EditorSession::TypeCharacters(const std::u32string& text, bool shiftHeld) {
    for (char32_t c : text) {
        // The character the user's keyboard layout produced, not the key that
        // a US keyboard has in that place.
        const TypedEntry entry = TypedCharacterEntry(c, latch_.Value());
        switch (entry.kind) {
        case TypedEntry::Kind::None:
            break;
        // 'A' without Shift gives true != false, so Caps Lock is on; 'A' with Shift gives off, and
        // 'a' with Shift gives on. A digit or sign tells nothing and leaves the value unset.
        case TypedEntry::Kind::KeyNumber:
            // A letter's case against the Shift key shows the Caps Lock state
            // where the platform cannot tell.
            if (IsAsciiLetter(c))
                typedCapsLock_ = (c >= 'A' && c <= 'Z') != shiftHeld;
            AddData(entry.value);
            typedCapsLock_.reset();
            break;
        case TypedEntry::Kind::Code:
            AddByte(entry.value);
            break;
        }
    }
}

ManualInsert EditorSession::InsertManual(NumberBase base, const std::string& text) {
    if (text.empty())
        return ManualInsert::Empty;
    const std::optional<int> value = ManualTextValue(base, text);
    if (!value)
        return ManualInsert::Kept;
    // 255 still goes in as a byte; 256 is refused with a message, whereas text that is no number
    // is kept silently.
    if (*value > 255) {
        ShowError(*boxes_, kValueTooLarge);
        return ManualInsert::Kept;
    }
    AddByte(*value);
    return ManualInsert::Inserted;
}

} // namespace tarvo::editor
