#pragma once

#include "editor/model/KeyDelta.h"
#include "editor/model/KeypadClass.h"
#include "editor/model/KeypadProperties.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvo {

// Where an edit happened: the key and level it changed and the grid cell the
// cursor stood on.
struct EditPlace {
    std::uint8_t key = 0;
    std::uint8_t level = 0;
    std::int32_t cell = 0;

    friend bool operator==(const EditPlace&, const EditPlace&) = default;
};

// Everything a save writes: the keys, the keypad-wide values and the key
// layout (24 or 48) the window shows.
struct DefinitionState {
    std::array<TKeyDataRec, kKeyCount> keys;
    KeypadProperties properties;
    int layout = 24;

    friend bool operator==(const DefinitionState&, const DefinitionState&) = default;
};

DefinitionState CaptureDefinition(const TKeypadClass& keypad, int layout);

// What the window shows after an undo or a redo: the place of the change
// (already selected in the model) and the layout to show.
struct HistoryMove {
    EditPlace place;
    int layout = 24;
};

// The undo and redo history of the one definition the editor holds. Each
// step is one user action and keeps only what it changed before and after:
// the stretch of codes, the names and flags of the keys it touched, the
// keypad-wide values, the layout. A typed code costs a step of a couple of
// hundred bytes, so a long history stays small. The oldest steps go when the
// history grows past its limit.
//
// Undo and Redo change the model by those differences, so they expect the
// model as the history left it: every change to it recorded.
class EditHistory {
  public:
    static constexpr std::size_t kDefaultLimit = 1000;

    explicit EditHistory(std::size_t limit = kDefaultLimit);

    // Records the change from `before` to the model's present state and
    // `layoutAfter` as one step called `name` ("Insert 'A'"). `before` is
    // the definition as the latest step left it. Nothing is recorded when
    // nothing changed; the result says whether a step was.
    // A step with a non-empty `mergeTag` equal to that of the step before it
    // joins that step instead (typing a name is one step, not one per
    // character), unless the definition was saved or a step undone or redone
    // in between. Recording
    // drops the steps that could be redone.
    bool Record(const std::string& name, const DefinitionState& before, EditPlace placeBefore,
                const TKeypadClass& after, int layoutAfter, EditPlace placeAfter,
                const std::string& mergeTag = {});

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < steps_.size(); }
    // The name of the step Undo or Redo would take back or do again; empty
    // when there is none.
    std::string UndoName() const;
    std::string RedoName() const;

    // Takes back the latest step: its keys and values return to the model,
    // whose key and level become those the step started on. Nothing when
    // there is nothing to undo.
    std::optional<HistoryMove> Undo(TKeypadClass& keypad);
    // Does the next undone step again and selects the key and level it
    // ended on.
    std::optional<HistoryMove> Redo(TKeypadClass& keypad);

    // Forgets every step; the present state counts as saved.
    void Clear();
    // The present state is the saved one.
    void MarkSaved();
    // No state of the history is saved: the files on disk match none of them,
    // so only a save clears the changed mark.
    void MarkUnsaved() { saved_.reset(); }
    // True when what a save writes differs from the last saved state: a step
    // between here and the saved state changed a key or a keypad-wide value,
    // the layout here is not the saved one, or the saved state can no longer
    // be reached.
    bool ChangedSinceSave() const;

    std::size_t StepCount() const { return steps_.size(); }

    // The bytes step `index` (0 the oldest) takes: the step itself and what
    // it holds on the heap; 0 for no such step.
    std::size_t StepMemoryBytes(std::size_t index) const;
    // The bytes the whole history takes, its spare room for steps included.
    std::size_t MemoryBytes() const;

  private:
    struct PropertiesChange {
        KeypadProperties before;
        KeypadProperties after;
    };
    struct Step {
        std::string name;
        std::vector<KeyDelta> keys;
        std::optional<PropertiesChange> properties;
        int layoutBefore = 24;
        int layoutAfter = 24;
        EditPlace placeBefore;
        EditPlace placeAfter;

        bool ChangesDefinition() const { return !keys.empty() || properties.has_value(); }
    };

    static std::size_t HeapBytes(const Step& step);
    void Merge(Step& into, Step&& from, const DefinitionState& before, const TKeypadClass& after);

    std::vector<Step> steps_;
    // The merge tag of the latest step; only that step can be joined.
    std::string latestTag_;
    // Steps before this index are done; those from it on can be redone.
    std::size_t position_ = 0;
    // The position of the saved state; nothing when it was dropped.
    std::optional<std::size_t> saved_ = 0;
    // The latest step was recorded last (no undo or redo since), so a step
    // with its tag may join it.
    bool mergeOpen_ = false;
    std::size_t limit_;
};

} // namespace tarvo
