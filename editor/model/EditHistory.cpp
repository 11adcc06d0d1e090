/*
 * Keeps undo and redo as one list of differences split by position_: steps before it are done,
 * those from it on can be redone. The caller captures the definition before an edit, changes the
 * model and hands both to Record, which stores what differs as a new step or joins it to the
 * latest one. Undo and Redo move position_ by one and patch the model with that step's
 * differences. saved_ counts in the same positions, so code that removes steps must adjust it too.
 */
#include "editor/model/EditHistory.h"

#include <algorithm>
#include <utility>

namespace tarvo {

DefinitionState CaptureDefinition(const TKeypadClass& keypad, int layout) {
    DefinitionState state;
    // kKeyCount must stay at 255 or below: the 8-bit counter would otherwise wrap to 0 and the
    // loop never end.
    for (std::uint8_t key = 0; key < kKeyCount; ++key)
        state.keys[key] = keypad.KeyData(key);
    state.properties = PropertiesOf(keypad);
    state.layout = layout;
    return state;
}

// At least one step, so the trimming in Record cannot drop the step just added.
EditHistory::EditHistory(std::size_t limit) : limit_(std::max<std::size_t>(limit, 1)) {}

bool EditHistory::Record(const std::string& name, const DefinitionState& before,
                         EditPlace placeBefore, const TKeypadClass& after, int layoutAfter,
                         EditPlace placeAfter, const std::string& mergeTag) {
    Step step;
    step.name = name;
    for (std::uint8_t key = 0; key < kKeyCount; ++key) {
        const TKeyDataRec& now = after.KeyData(key);
        if (!(now == before.keys[key]))
            step.keys.push_back(DiffKey(key, before.keys[key], now));
    }
    const KeypadProperties propertiesNow = PropertiesOf(after);
    if (!(propertiesNow == before.properties))
        step.properties = PropertiesChange{before.properties, propertiesNow};
    step.layoutBefore = before.layout;
    step.layoutAfter = layoutAfter;
    step.placeBefore = placeBefore;
    step.placeAfter = placeAfter;
    // Returning before the redo steps are dropped lets an edit without effect leave the history
    // untouched. A different place alone is no change.
    if (!step.ChangesDefinition() && step.layoutBefore == step.layoutAfter)
        return false;

    // What could be redone is gone, and with it a saved state among it.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(position_), steps_.end());
    if (saved_ && *saved_ > position_)
        saved_.reset();

    // Joining rewrites the latest step and so the state it leads to. If that is the saved state,
    // saved_ would then point at something never saved, so a new step is needed; an empty saved_
    // forbids nothing.
    const bool mergeable = mergeOpen_ && !mergeTag.empty() && !steps_.empty() &&
                           latestTag_ == mergeTag && saved_ != position_;
    mergeOpen_ = true;
    latestTag_ = mergeTag;
    if (mergeable) {
        Merge(steps_.back(), std::move(step), before, after);
        return true;
    }
    steps_.push_back(std::move(step));
    ++position_;
    // The saved position slides with the list: with a limit of 3, position 4 and saved 2 become 3
    // and 1. Saved 0 is the state before the dropped step, which undo can no longer reach.
    if (steps_.size() > limit_) {
        steps_.erase(steps_.begin());
        --position_;
        if (saved_) {
            if (*saved_ == 0)
                saved_.reset();
            else
                --*saved_;
        }
    }
    return true;
}

void EditHistory::Merge(Step& into, Step&& from, const DefinitionState& before,
                        const TKeypadClass& after) {
    // A key either step changed is kept as one change from where the first
    // step found it to where the second left it. `before` is where the first
    // step left every key, so taking the first step's change back from it
    // gives where that step found the key. A key stays in the step even when
    // it ends as it started, as it did when whole records were kept.
    for (KeyDelta& change : from.keys) {
        const auto found =
            std::find_if(into.keys.begin(), into.keys.end(),
                         [&](const KeyDelta& delta) { return delta.key == change.key; });
        if (found == into.keys.end()) {
            into.keys.push_back(std::move(change));
            continue;
        }
        // Example: a macro "A", a first step adding B and a second adding C. `start` goes from
        // "AB" back to "A", and the new difference inserts "BC" at 1.
        TKeyDataRec start = before.keys[change.key];
        RevertKey(*found, start);
        *found = DiffKey(change.key, start, after.KeyData(change.key));
    }
    // When only the second step has properties, its `before` also holds for the start of the
    // first, which left them alone.
    if (from.properties) {
        if (!into.properties)
            into.properties = from.properties;
        else
            into.properties->after = from.properties->after;
    }
    into.layoutAfter = from.layoutAfter;
    into.placeAfter = from.placeAfter;
    into.name = std::move(from.name);
}

std::string EditHistory::UndoName() const {
    return CanUndo() ? steps_[position_ - 1].name : std::string();
}

std::string EditHistory::RedoName() const {
    return CanRedo() ? steps_[position_].name : std::string();
}

std::optional<HistoryMove> EditHistory::Undo(TKeypadClass& keypad) {
    if (!CanUndo())
        return std::nullopt;
    mergeOpen_ = false;
    // position_ moves down first, so the step taken back is the one Redo finds next.
    const Step& step = steps_[--position_];
    for (const KeyDelta& change : step.keys) {
        TKeyDataRec record = keypad.KeyData(change.key);
        RevertKey(change, record);
        keypad.setKeyData(change.key, record);
    }
    if (step.properties)
        ApplyProperties(keypad, step.properties->before);
    // The model takes only key and level; the cell and the layout reach the caller through the
    // result.
    keypad.setKey(step.placeBefore.key);
    keypad.setLevel(step.placeBefore.level);
    return HistoryMove{step.placeBefore, step.layoutBefore};
}

std::optional<HistoryMove> EditHistory::Redo(TKeypadClass& keypad) {
    if (!CanRedo())
        return std::nullopt;
    mergeOpen_ = false;
    const Step& step = steps_[position_++];
    for (const KeyDelta& change : step.keys) {
        TKeyDataRec record = keypad.KeyData(change.key);
        ReapplyKey(change, record);
        keypad.setKeyData(change.key, record);
    }
    if (step.properties)
        ApplyProperties(keypad, step.properties->after);
    keypad.setKey(step.placeAfter.key);
    keypad.setLevel(step.placeAfter.level);
    return HistoryMove{step.placeAfter, step.layoutAfter};
}

void EditHistory::Clear() {
    steps_.clear();
    steps_.shrink_to_fit();
    latestTag_.clear();
    position_ = 0;
    saved_ = 0;
    mergeOpen_ = false;
}

void EditHistory::MarkSaved() {
    saved_ = position_;
}

bool EditHistory::ChangedSinceSave() const {
    if (!saved_)
        return true;
    // Works in both directions: saved at 5 and now at 3 looks at steps 3 and 4.
    const std::size_t from = std::min(*saved_, position_);
    const std::size_t to = std::max(*saved_, position_);
    if (from == to)
        return false;
    // The layout counts by where it ends up: 48 keys and back to 24 is the
    // saved layout again.
    if (steps_[from].layoutBefore != steps_[to - 1].layoutAfter)
        return true;
    // Steps are not weighed against each other: a code typed and then deleted in a separate step
    // still counts as a change.
    return std::any_of(steps_.begin() + static_cast<std::ptrdiff_t>(from),
                       steps_.begin() + static_cast<std::ptrdiff_t>(to),
                       [](const Step& step) { return step.ChangesDefinition(); });
}

// Leaves out sizeof(Step), which the callers add. For `keys` only the spare capacity is added
// here, because MemoryBytes(key) includes the KeyDelta itself.
std::size_t EditHistory::HeapBytes(const Step& step) {
    std::size_t bytes = tarvo::HeapBytes(step.name);
    bytes += (step.keys.capacity() - step.keys.size()) * sizeof(KeyDelta);
    for (const KeyDelta& key : step.keys)
        bytes += tarvo::MemoryBytes(key);
    return bytes;
}

std::size_t EditHistory::StepMemoryBytes(std::size_t index) const {
    return index < steps_.size() ? sizeof(Step) + HeapBytes(steps_[index]) : 0;
}

std::size_t EditHistory::MemoryBytes() const {
    std::size_t bytes =
        sizeof(*this) + steps_.capacity() * sizeof(Step) + tarvo::HeapBytes(latestTag_);
    for (const Step& step : steps_)
        bytes += HeapBytes(step);
    return bytes;
}

} // namespace tarvo
