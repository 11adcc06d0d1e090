#include "editor/model/EditHistory.h"

#include <algorithm>
#include <utility>

namespace tarvo {

DefinitionState CaptureDefinition(const TKeypadClass& keypad, int layout) {
    DefinitionState state;
    for (std::uint8_t key = 0; key < kKeyCount; ++key)
        state.keys[key] = keypad.KeyData(key);
    state.properties = PropertiesOf(keypad);
    state.layout = layout;
    return state;
}

EditHistory::EditHistory(std::size_t limit) : limit_(std::max<std::size_t>(limit, 1)) {}

bool EditHistory::Record(const std::string& name, const DefinitionState& before,
                         EditPlace placeBefore, const TKeypadClass& after, int layoutAfter,
                         EditPlace placeAfter, const std::string& mergeTag) {
    Step step;
    step.name = name;
    step.mergeTag = mergeTag;
    for (std::uint8_t key = 0; key < kKeyCount; ++key) {
        const TKeyDataRec& now = after.KeyData(key);
        if (!(now == before.keys[key]))
            step.keys.push_back({key, before.keys[key], now});
    }
    const KeypadProperties propertiesNow = PropertiesOf(after);
    if (!(propertiesNow == before.properties)) {
        step.propertiesBefore = before.properties;
        step.propertiesAfter = propertiesNow;
    }
    step.layoutBefore = before.layout;
    step.layoutAfter = layoutAfter;
    step.placeBefore = placeBefore;
    step.placeAfter = placeAfter;
    if (!step.ChangesDefinition() && step.layoutBefore == step.layoutAfter)
        return false;

    // What could be redone is gone, and with it a saved state among it.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(position_), steps_.end());
    if (saved_ && *saved_ > position_)
        saved_.reset();

    const bool mergeable = mergeOpen_ && !mergeTag.empty() && !steps_.empty() &&
                           steps_.back().mergeTag == mergeTag && saved_ != position_;
    mergeOpen_ = true;
    if (mergeable) {
        Merge(steps_.back(), std::move(step));
        return true;
    }
    steps_.push_back(std::move(step));
    ++position_;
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

void EditHistory::Merge(Step& into, Step&& from) {
    for (KeyChange& change : from.keys) {
        const auto found = std::find_if(into.keys.begin(), into.keys.end(),
                                        [&](const KeyChange& c) { return c.key == change.key; });
        if (found != into.keys.end())
            found->after = std::move(change.after);
        else
            into.keys.push_back(std::move(change));
    }
    if (from.propertiesAfter) {
        if (!into.propertiesBefore)
            into.propertiesBefore = from.propertiesBefore;
        into.propertiesAfter = from.propertiesAfter;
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
    const Step& step = steps_[--position_];
    for (const KeyChange& change : step.keys)
        keypad.setKeyData(change.key, change.before);
    if (step.propertiesBefore)
        ApplyProperties(keypad, *step.propertiesBefore);
    keypad.setKey(step.placeBefore.key);
    keypad.setLevel(step.placeBefore.level);
    return HistoryMove{step.placeBefore, step.layoutBefore};
}

std::optional<HistoryMove> EditHistory::Redo(TKeypadClass& keypad) {
    if (!CanRedo())
        return std::nullopt;
    mergeOpen_ = false;
    const Step& step = steps_[position_++];
    for (const KeyChange& change : step.keys)
        keypad.setKeyData(change.key, change.after);
    if (step.propertiesAfter)
        ApplyProperties(keypad, *step.propertiesAfter);
    keypad.setKey(step.placeAfter.key);
    keypad.setLevel(step.placeAfter.level);
    return HistoryMove{step.placeAfter, step.layoutAfter};
}

void EditHistory::Clear() {
    steps_.clear();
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
    const std::size_t from = std::min(*saved_, position_);
    const std::size_t to = std::max(*saved_, position_);
    if (from == to)
        return false;
    // The layout counts by where it ends up: 48 keys and back to 24 is the
    // saved layout again.
    if (steps_[from].layoutBefore != steps_[to - 1].layoutAfter)
        return true;
    return std::any_of(steps_.begin() + static_cast<std::ptrdiff_t>(from),
                       steps_.begin() + static_cast<std::ptrdiff_t>(to),
                       [](const Step& step) { return step.ChangesDefinition(); });
}

} // namespace tarvo
