/*
 * Checks undo and redo of keypad edits: a step has to lead back to the exact state before it and
 * forward to the one after it. A test captures a DefinitionState, changes the TKeypadClass or the
 * layout, and passes both to EditHistory::Record, which adds a step if something differs. Undo and
 * Redo change the keypad themselves but only report the layout in the move they return. The same
 * history tells whether the definition differs from the saved one, joins steps by tag, drops the
 * oldest past a limit and has to keep its steps small.
 */
#include "editor/model/EditHistory.h"
#include "editor/model/KeypadClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace tarvo;

namespace {

// A model with a history, and a helper that makes one recorded change.
class EditHistoryTest : public ::testing::Test {
  protected:
    // Inserts `code` at the end of key/level's macro as one step.
    bool Insert(std::uint8_t key, std::uint8_t level, std::int32_t code,
                const std::string& mergeTag = {}) {
        // Has to be taken before the insertion: Record gets the model as it stands afterwards and
        // finds the change by comparing the two.
        const DefinitionState before = CaptureDefinition(keypad, layout);
        // Read before setKey and setLevel move the selection, because Undo returns to this place.
        const EditPlace placeBefore{keypad.Key(), keypad.Level(), 0};
        keypad.setKey(key);
        keypad.setLevel(level);
        std::int32_t position = keypad.NumOfElements();
        // InsertByte moves position on by one, so the place recorded after the step lies behind
        // the new code: the first code in an empty macro gives position 1.
        keypad.InsertByte(position, code);
        return history.Record("Insert", before, placeBefore, keypad, layout, {key, level, position},
                              mergeTag);
    }

    DefinitionState Now() const { return CaptureDefinition(keypad, layout); }

    TKeypadClass keypad;
    // Kept beside the model, not in it, so it is passed along with the keypad to each capture and
    // each Record.
    int layout = 24;
    EditHistory history;
};

TEST_F(EditHistoryTest, UndoAndRedoWalkTheStepsAndSelectWhereTheyHappened) {
    const DefinitionState empty = Now();
    ASSERT_TRUE(Insert(3, 1, 'a'));
    const DefinitionState one = Now();
    ASSERT_TRUE(Insert(7, 0, 'b'));
    const DefinitionState two = Now();

    // Moves the selection away, so the key and level checked below can only have been set by Undo.
    keypad.setKey(20);
    auto move = history.Undo(keypad);
    ASSERT_TRUE(move);
    EXPECT_EQ(Now(), one);
    // The step started on key 3, level 2, where the first insertion left it.
    EXPECT_EQ(keypad.Key(), 3);
    EXPECT_EQ(keypad.Level(), 1);
    EXPECT_EQ(move->place, (EditPlace{3, 1, 0}));

    move = history.Undo(keypad);
    ASSERT_TRUE(move);
    EXPECT_EQ(Now(), empty);
    EXPECT_FALSE(history.CanUndo());
    // At the end of the history the move comes back empty, which the limit test further down uses
    // to end its loop.
    EXPECT_FALSE(history.Undo(keypad));

    move = history.Redo(keypad);
    ASSERT_TRUE(move);
    EXPECT_EQ(Now(), one);
    // Redo goes to the place after the step, position 1 behind the 'a', where Undo went to
    // position 0, the place before it.
    EXPECT_EQ(move->place, (EditPlace{3, 1, 1}));
    EXPECT_EQ(keypad.Key(), 3);
    ASSERT_TRUE(history.Redo(keypad));
    EXPECT_EQ(Now(), two);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo(keypad));
}

TEST_F(EditHistoryTest, NothingChangedRecordsNothing) {
    const DefinitionState before = CaptureDefinition(keypad, layout);
    // Record itself decides whether there is a step: equal states add none, so a command without
    // effect leaves nothing to undo.
    EXPECT_FALSE(history.Record("Delete", before, {}, keypad, layout, {}));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.UndoName(), "");
}

TEST_F(EditHistoryTest, ANewStepDropsWhatCouldBeRedone) {
    ASSERT_TRUE(Insert(0, 0, 'a'));
    ASSERT_TRUE(Insert(0, 0, 'b'));
    ASSERT_TRUE(history.Undo(keypad));
    ASSERT_TRUE(Insert(0, 0, 'c'));
    EXPECT_FALSE(history.CanRedo());
    // 'c' takes the place of the undone 'b', so the steps are a and c, and undoing the last one
    // leaves 'a' alone.
    EXPECT_EQ(history.StepCount(), 2u);
    ASSERT_TRUE(history.Undo(keypad));
    keypad.setKey(0);
    EXPECT_EQ(keypad.NumOfElements(), 1);
    EXPECT_EQ(keypad.CurrentMacro().Values[0], 'a');
}

// UndoName is the step just behind the current position, RedoName the one just ahead, and each is
// empty where there is no such step.
TEST_F(EditHistoryTest, NamesFollowThePosition) {
    EXPECT_EQ(history.UndoName(), "");
    const DefinitionState before = Now();
    keypad.SetMacroName("x");
    ASSERT_TRUE(history.Record("Name", before, {}, keypad, layout, {}));
    EXPECT_EQ(history.UndoName(), "Name");
    EXPECT_EQ(history.RedoName(), "");
    ASSERT_TRUE(history.Undo(keypad));
    EXPECT_EQ(history.UndoName(), "");
    EXPECT_EQ(history.RedoName(), "Name");
}

TEST_F(EditHistoryTest, StepsWithTheSameTagJoinUnlessSavedInBetween) {
    const DefinitionState empty = Now();
    ASSERT_TRUE(Insert(0, 0, 'a', "typing"));
    ASSERT_TRUE(Insert(0, 0, 'b', "typing"));
    ASSERT_TRUE(Insert(5, 0, 'c', "typing")); // another key joins too
    EXPECT_EQ(history.StepCount(), 1u);
    // The save closes the open step. If 'd' joined it, a single undo would jump from after 'd' to
    // before 'a', and the saved state between them could not be reached.
    history.MarkSaved();
    const DefinitionState saved = Now();
    ASSERT_TRUE(Insert(0, 0, 'd', "typing"));
    EXPECT_EQ(history.StepCount(), 2u);
    ASSERT_TRUE(Insert(0, 0, 'e', "other"));
    EXPECT_EQ(history.StepCount(), 3u);

    // These two take back e and d; the third undo takes back a, b and c at once.
    ASSERT_TRUE(history.Undo(keypad));
    ASSERT_TRUE(history.Undo(keypad));
    EXPECT_EQ(Now(), saved);
    ASSERT_TRUE(history.Undo(keypad));
    EXPECT_EQ(Now(), empty);
}

TEST_F(EditHistoryTest, AStepAfterAnUndoStartsAfresh) {
    ASSERT_TRUE(Insert(0, 0, 'a', "typing"));
    const DefinitionState typed = Now();
    ASSERT_TRUE(Insert(1, 0, 'x'));
    ASSERT_TRUE(history.Undo(keypad));
    // With 'x' undone, the last step is 'a' again and has the same tag; only the undo in between
    // keeps 'b' from joining it. Recording 'b' also drops 'x', so two steps remain.
    ASSERT_TRUE(Insert(0, 0, 'b', "typing"));
    EXPECT_EQ(history.StepCount(), 2u) << "b does not join a";
    ASSERT_TRUE(history.Undo(keypad));
    EXPECT_EQ(Now(), typed);
}

TEST_F(EditHistoryTest, TheChangedMarkFollowsTheSavedPosition) {
    // A new history counts the state it starts from as saved.
    EXPECT_FALSE(history.ChangedSinceSave());
    ASSERT_TRUE(Insert(0, 0, 'a'));
    EXPECT_TRUE(history.ChangedSinceSave());
    history.MarkSaved();
    EXPECT_FALSE(history.ChangedSinceSave());
    ASSERT_TRUE(Insert(0, 0, 'b'));
    EXPECT_TRUE(history.ChangedSinceSave());
    ASSERT_TRUE(history.Undo(keypad));
    EXPECT_FALSE(history.ChangedSinceSave()) << "back at the saved state";
    ASSERT_TRUE(history.Undo(keypad));
    EXPECT_TRUE(history.ChangedSinceSave()) << "before the saved state";
    ASSERT_TRUE(history.Redo(keypad));
    EXPECT_FALSE(history.ChangedSinceSave());

    // Undo past the save, then a new step: the saved state is gone for good.
    ASSERT_TRUE(history.Undo(keypad));
    // One step is applied, as at the save, but it is 'z' instead of 'a'. Comparing positions alone
    // would report no change, so dropping the saved step must also forget the saved position.
    ASSERT_TRUE(Insert(1, 0, 'z'));
    EXPECT_TRUE(history.ChangedSinceSave());
    ASSERT_TRUE(history.Undo(keypad));
    EXPECT_TRUE(history.ChangedSinceSave());
}

TEST_F(EditHistoryTest, ALayoutSwitchIsAChangeByTheLayoutItEndsOn) {
    // A save writes the layout, so a step to another one is a change; a way
    // back to the saved layout is none.
    const auto switchTo = [this](int to) {
        const DefinitionState before = Now();
        layout = to;
        return history.Record(std::to_string(to) + "-Key Layout", before, {}, keypad, layout, {});
    };
    ASSERT_TRUE(switchTo(48));
    EXPECT_TRUE(history.ChangedSinceSave());
    // Two steps are recorded and yet there is nothing to save: pure layout switches are judged by
    // where they end, 24 to 48 to 24, not by their number.
    ASSERT_TRUE(switchTo(24));
    EXPECT_FALSE(history.ChangedSinceSave()) << "back at the saved layout";
    ASSERT_TRUE(history.Undo(keypad));
    EXPECT_TRUE(history.ChangedSinceSave());

    const auto move = history.Undo(keypad);
    ASSERT_TRUE(move);
    // Undo is given only the keypad, so the layout comes back in the move and the caller has to
    // apply it.
    EXPECT_EQ(move->layout, 24);
    EXPECT_FALSE(history.ChangedSinceSave());
    const auto again = history.Redo(keypad);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->layout, 48);

    // Saved in 48 keys: the way back to 24 is the change now.
    history.MarkSaved();
    EXPECT_FALSE(history.ChangedSinceSave());
    ASSERT_TRUE(history.Undo(keypad));
    EXPECT_TRUE(history.ChangedSinceSave());
}

TEST_F(EditHistoryTest, KeypadWideValuesAreUndone) {
    const DefinitionState before = Now();
    // These values belong to no single key, so comparing key records alone would miss the change.
    keypad.setKeyRollOver(6);
    keypad.setOpMode(0x30);
    keypad.setLED2Behavior(led_KBScroll);
    ASSERT_TRUE(history.Record("Keypad Properties", before, {}, keypad, layout, {}));
    const DefinitionState after = Now();
    ASSERT_TRUE(history.Undo(keypad));
    EXPECT_EQ(Now(), before);
    ASSERT_TRUE(history.Redo(keypad));
    EXPECT_EQ(Now(), after);
}

TEST_F(EditHistoryTest, TheOldestStepsGoPastTheLimit) {
    // Assignment carries the limit over, which lets the fixture's Insert work on a history of
    // three steps.
    EditHistory small(3);
    history = small;
    for (char c : std::string("abcde"))
        ASSERT_TRUE(Insert(0, 0, c));
    EXPECT_EQ(history.StepCount(), 3u);
    int undone = 0;
    while (history.Undo(keypad))
        ++undone;
    EXPECT_EQ(undone, 3);
    keypad.setKey(0);
    EXPECT_EQ(keypad.NumOfElements(), 2) << "a and b stay";
    EXPECT_TRUE(history.ChangedSinceSave()) << "the empty saved state was dropped";
}

TEST_F(EditHistoryTest, ClearForgetsEverything) {
    ASSERT_TRUE(Insert(0, 0, 'a'));
    // The 'a' stays in the macro: Clear drops the steps, not the edits, and takes the present
    // state as the saved one.
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.ChangedSinceSave());
}

// One recorded action in a round trip: a change to the model or the layout,
// and the merge tag it is recorded with.
struct Edit {
    // Takes the layout by reference because it lives outside the model and an edit may change it.
    std::function<void(TKeypadClass&, int& layout)> apply;
    std::string mergeTag;
};

struct RoundTrip {
    const char* name;
    std::vector<Edit> edits;
    // Only the trip about dropping old steps sets a smaller limit; the others must keep each step
    // they record.
    std::size_t limit = EditHistory::kDefaultLimit;
};

void Append(TKeypadClass& k, std::uint8_t key, std::uint8_t level, std::int32_t code) {
    // The key and level stay selected afterwards, so Fill has to select key 0 and level 0 again at
    // its end.
    k.setKey(key);
    k.setLevel(level);
    std::int32_t position = k.NumOfElements();
    k.InsertByte(position, code);
}

Edit TypeAt(std::uint8_t key, std::int32_t position, std::int32_t code, std::string tag = {}) {
    return {[=](TKeypadClass& k, int&) {
                k.setKey(key);
                k.setLevel(0);
                // The lambda's captured copies are const, while InsertByte writes the new position
                // back, so it needs a local variable.
                std::int32_t at = position;
                k.InsertByte(at, code);
            },
            std::move(tag)};
}

Edit Name(std::uint8_t key, std::uint8_t level, std::string name, std::string tag = {}) {
    return {[=](TKeypadClass& k, int&) {
                // SetMacroName acts on the selected key and level, so both are set first.
                k.setKey(key);
                k.setLevel(level);
                k.SetMacroName(name);
            },
            std::move(tag)};
}

Edit Layout(int to) {
    return {[to](TKeypadClass&, int& layout) { layout = to; }, {}};
}

// A definition with something on several keys, both levels and the
// keypad-wide values, and codes a loaded file kept behind an end marker.
void Fill(TKeypadClass& k) {
    // The explicit types are needed because a braced list in a range-for cannot mix char and int.
    // The last two are a delay and an LED code, so values above 255 are covered too.
    for (std::int32_t code :
         {std::int32_t{'a'}, std::int32_t{'b'}, std::int32_t{'c'}, 0x1032, 0x4009})
        Append(k, 0, 0, code);
    Append(k, 1, 1, 'x');
    k.setKey(1);
    k.setLevel(1);
    k.SetMacroName("second level");
    k.setCanAutoRepeat(true);
    k.setKeytype(ktShift);
    // Entry 1 keeps the end marker -1, so the 'r' in entry 2 lies behind the macro's end. Undo
    // still has to give it back, which a history looking only at the codes up to the marker would
    // not do.
    TKeyDataRec junk = k.KeyData(4);
    junk.Macro[0].Values = {};
    junk.Macro[0].Values.fill(-1);
    junk.Macro[0].Values[0] = 'q';
    junk.Macro[0].Values[2] = 'r';
    k.setKeyData(4, junk);
    k.setKeyRollOver(3);
    k.setKey(0);
    k.setLevel(0);
}

// Keeps whole captured states as the reference and walks the history back to the start and forward
// again, comparing at each stop. Whatever form the steps are stored in, they must rebuild these
// states in full.
TEST(EditHistoryRoundTripTest, UndoAndRedoGiveBackEveryStateExactly) {
    const RoundTrip trips[] = {
        {"one code in the middle", {TypeAt(0, 2, 'z')}},
        {"one code deleted",
         {{[](TKeypadClass& k, int&) {
               k.setKey(0);
               k.RemoveKey(1);
           },
           {}}}},
        {"a whole macro filled and erased",
         {{[](TKeypadClass& k, int&) {
               // Every entry, as a loaded file may hold it.
               TKeyDataRec full;
               // Entry i holds 0x100 + i, so there is no end marker in the macro and each value
               // tells its place; one restored to the wrong entry would show.
               for (std::int32_t i = 0; i < kMacroValueCount; ++i)
                   full.Macro[0].Values[static_cast<std::size_t>(i)] = 0x100 + i;
               k.setKeyData(3, full);
           },
           {}},
          {[](TKeypadClass& k, int&) { k.setKeyData(3, TKeyDataRec()); }, {}}}},
        {"a name", {Name(2, 0, "a name longer than a short string holds")}},
        {"level 2",
         {{[](TKeypadClass& k, int&) { Append(k, 1, 1, 'y'); }, {}},
          {[](TKeypadClass& k, int&) {
               k.setKey(1);
               k.setLevel(1);
               k.setCanAutoRepeat(false);
               k.setKeytype(ktToggle);
           },
           {}}}},
        {"codes behind an end marker", {TypeAt(4, 3, 's'), TypeAt(4, 0, 't')}},
        {"keypad-wide values",
         {{[](TKeypadClass& k, int&) {
               k.setOpMode(0x30);
               k.setLED2Behavior(led_KBScroll);
               k.setCdcSerialNo(1234);
           },
           {}}}},
        {"the layout", {Layout(48), TypeAt(30, 0, 'w'), Layout(24)}},
        {"all 48 keys",
         {{[](TKeypadClass& k, int&) {
               // Changes every key within one recorded step; the letters run from A to Z and start
               // again at key 26.
               for (std::uint8_t key = 0; key < kKeyCount; ++key) {
                   k.setKey(key);
                   std::int32_t at = 0;
                   k.InsertByte(at, 'A' + key % 26);
                   k.SetMacroName("key " + std::to_string(key));
               }
           },
           {}},
          {[](TKeypadClass& k, int&) {
               for (std::uint8_t key = 0; key < kKeyCount; ++key)
                   k.setKeyData(key, TKeyDataRec());
           },
           {}}}},
        {"a paste and a swap",
         {{[](TKeypadClass& k, int&) { k.setKeyData(9, k.KeyData(0)); }, {}},
          {[](TKeypadClass& k, int&) {
               // A copy taken first, since the next line overwrites key 0 and the swap would
               // otherwise lose its record.
               const TKeyDataRec first = k.KeyData(0);
               k.setKeyData(0, k.KeyData(1));
               k.setKeyData(1, first);
           },
           {}}}},
        {"merged steps",
         {Name(2, 0, "a", "name"), Name(2, 0, "ab", "name"), Name(2, 0, "abc", "name"),
          TypeAt(0, 0, 'm', "name"), TypeAt(0, 0, 'n', "name"), TypeAt(5, 0, 'o')}},
        {"a merged step that ends where it started",
         {Name(0, 0, "x", "name"), Name(0, 0, "", "name"), TypeAt(0, 1, 'p')}},
        {"the limit dropping old steps",
         {TypeAt(0, 0, '1'), TypeAt(0, 0, '2'), Name(1, 1, "n"), TypeAt(0, 0, '3'), Layout(48),
          TypeAt(0, 0, '4')},
         3},
    };
    for (const RoundTrip& trip : trips) {
        SCOPED_TRACE(trip.name);
        TKeypadClass keypad;
        Fill(keypad);
        int layout = 24;
        EditHistory history(trip.limit);
        // The state after each step the history should hold, the start first.
        std::vector<DefinitionState> states{CaptureDefinition(keypad, layout)};
        std::string lastTag;
        for (const Edit& edit : trip.edits) {
            const DefinitionState before = CaptureDefinition(keypad, layout);
            edit.apply(keypad, layout);
            ASSERT_TRUE(history.Record("Edit", before, {}, keypad, layout, {}, edit.mergeTag));
            // Repeats the history's joining rule for the reference list; no save or undo comes
            // between these edits, so the tag alone decides. In "merged steps" the five edits
            // tagged "name" give one state, although they touch two keys, and the untagged 'o'
            // gives another.
            const bool joins = !edit.mergeTag.empty() && edit.mergeTag == lastTag;
            lastTag = edit.mergeTag;
            if (joins)
                states.back() = CaptureDefinition(keypad, layout);
            else
                states.push_back(CaptureDefinition(keypad, layout));
            // Three steps link four states: with the limit of 3 and six edits, the list ends as
            // the last four of seven, and the oldest of them is as far as undo can go.
            if (states.size() > trip.limit + 1)
                states.erase(states.begin());
        }
        // Naming a macro "x" and then "" under one tag leaves two equal states in a row. The
        // merged step still counts, so that trip has two steps, not one.
        ASSERT_EQ(history.StepCount() + 1, states.size());

        for (std::size_t i = states.size() - 1; i > 0; --i) {
            const auto move = history.Undo(keypad);
            ASSERT_TRUE(move);
            // The local layout keeps its last value during the walk, so the state is captured with
            // the layout that the move reports.
            EXPECT_EQ(CaptureDefinition(keypad, move->layout), states[i - 1])
                << "undo to " << i - 1;
        }
        EXPECT_FALSE(history.CanUndo());
        // Starts at 1 because states[0] is where the undo loop ended, and redo leads to the state
        // after it.
        for (std::size_t i = 1; i < states.size(); ++i) {
            const auto move = history.Redo(keypad);
            ASSERT_TRUE(move);
            EXPECT_EQ(CaptureDefinition(keypad, move->layout), states[i]) << "redo to " << i;
        }
        EXPECT_FALSE(history.CanRedo());
    }
}

// A step costs about what it changed, whatever the keys hold besides.
class EditHistoryMemoryTest : public EditHistoryTest {
  protected:
    // Append changes the keypad without Record, so the sixty codes on each key add no steps to the
    // history and cannot count towards its memory.
    EditHistoryMemoryTest() {
        // Long macros on every key, so whole records would show.
        for (std::uint8_t key = 0; key < kKeyCount; ++key)
            for (std::int32_t i = 0; i < 60; ++i)
                Append(keypad, key, 0, 'a' + i % 26);
        keypad.setKey(0);
        history.Clear();
    }

    // Types `code` at `position` of key's level 1 as the editor records it.
    void Type(std::uint8_t key, std::int32_t position, std::int32_t code) {
        const DefinitionState before = Now();
        keypad.setKey(key);
        keypad.setLevel(0);
        keypad.InsertByte(position, code);
        ASSERT_TRUE(history.Record("Insert 'Right Shift Down'", before, {key, 0, position}, keypad,
                                   layout, {key, 0, position + 1}));
    }
};

TEST_F(EditHistoryMemoryTest, ATypedCodeCostsUnder256Bytes) {
    // The end, the middle and the start of the sixty codes, on keys 12, 30 and 0. An insertion at
    // 0 pushes all sixty along, and that shift must not be paid for as sixty changed entries.
    for (const std::int32_t position : {60, 30, 0}) {
        SCOPED_TRACE(position);
        Type(static_cast<std::uint8_t>(position % kKeyCount), position, 'k');
        EXPECT_LT(history.StepMemoryBytes(history.StepCount() - 1), 256u);
    }
    EXPECT_EQ(history.StepMemoryBytes(history.StepCount()), 0u) << "no such step";
}

TEST_F(EditHistoryMemoryTest, AThousandTypedCodesStayUnderAMegabyte) {
    // i % 50 stays inside the sixty codes that each key already holds, so nearly every insertion
    // has codes behind it to move.
    for (int i = 0; i < 1000; ++i)
        Type(static_cast<std::uint8_t>(i % kKeyCount), i % 50, 'a' + i % 26);
    // An ASSERT inside Type returns only from Type, so the test has to stop here itself if a step
    // was not recorded.
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(history.StepCount(), 1000u);
    EXPECT_LT(history.MemoryBytes(), 1000u * 1000u);
    // The limit holds the cost there: more steps replace the oldest.
    Type(0, 0, 'z');
    // Still 1000 after one more step, because the default limit is in force and the oldest step
    // was dropped.
    EXPECT_EQ(history.StepCount(), 1000u);
    EXPECT_LT(history.MemoryBytes(), 1000u * 1000u);
    history.Clear();
    // Removing the steps is not enough to pass: the storage reserved for them has to be released
    // as well.
    EXPECT_LT(history.MemoryBytes(), 256u) << "a cleared history gives its room back";
}

TEST_F(EditHistoryMemoryTest, AStepOnEveryKeyCostsWhatItChanged) {
    const DefinitionState before = Now();
    for (std::uint8_t key = 0; key < kKeyCount; ++key) {
        keypad.setKey(key);
        std::int32_t at = 0;
        keypad.InsertByte(at, 'e');
    }
    // One Record covers the insertion on all the keys, so the whole change is a single step at
    // index 0.
    ASSERT_TRUE(history.Record("Everything", before, {}, keypad, layout, {}));
    // A code on each key: a few dozen bytes a key, not its 2 KB record twice.
    EXPECT_LT(history.StepMemoryBytes(0), kKeyCount * 256u);
    // The total also counts the history's own storage, so it is larger than its only step.
    EXPECT_GT(history.MemoryBytes(), history.StepMemoryBytes(0));
}

} // namespace
