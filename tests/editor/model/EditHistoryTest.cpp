#include "editor/model/EditHistory.h"
#include "editor/model/KeypadClass.h"

#include <gtest/gtest.h>

#include <string>

using namespace tarvo;

namespace {

// A model with a history, and a helper that makes one recorded change.
class EditHistoryTest : public ::testing::Test {
  protected:
    // Inserts `code` at the end of key/level's macro as one step.
    bool Insert(std::uint8_t key, std::uint8_t level, std::int32_t code,
                const std::string& mergeTag = {}) {
        const DefinitionState before = CaptureDefinition(keypad, layout);
        const EditPlace placeBefore{keypad.Key(), keypad.Level(), 0};
        keypad.setKey(key);
        keypad.setLevel(level);
        std::int32_t position = keypad.NumOfElements();
        keypad.InsertByte(position, code);
        return history.Record("Insert", before, placeBefore, keypad, layout, {key, level, position},
                              mergeTag);
    }

    DefinitionState Now() const { return CaptureDefinition(keypad, layout); }

    TKeypadClass keypad;
    int layout = 24;
    EditHistory history;
};

TEST_F(EditHistoryTest, UndoAndRedoWalkTheStepsAndSelectWhereTheyHappened) {
    const DefinitionState empty = Now();
    ASSERT_TRUE(Insert(3, 1, 'a'));
    const DefinitionState one = Now();
    ASSERT_TRUE(Insert(7, 0, 'b'));
    const DefinitionState two = Now();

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
    EXPECT_FALSE(history.Undo(keypad));

    move = history.Redo(keypad);
    ASSERT_TRUE(move);
    EXPECT_EQ(Now(), one);
    EXPECT_EQ(move->place, (EditPlace{3, 1, 1}));
    EXPECT_EQ(keypad.Key(), 3);
    ASSERT_TRUE(history.Redo(keypad));
    EXPECT_EQ(Now(), two);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo(keypad));
}

TEST_F(EditHistoryTest, NothingChangedRecordsNothing) {
    const DefinitionState before = CaptureDefinition(keypad, layout);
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
    EXPECT_EQ(history.StepCount(), 2u);
    ASSERT_TRUE(history.Undo(keypad));
    keypad.setKey(0);
    EXPECT_EQ(keypad.NumOfElements(), 1);
    EXPECT_EQ(keypad.CurrentMacro().Values[0], 'a');
}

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
    history.MarkSaved();
    const DefinitionState saved = Now();
    ASSERT_TRUE(Insert(0, 0, 'd', "typing"));
    EXPECT_EQ(history.StepCount(), 2u);
    ASSERT_TRUE(Insert(0, 0, 'e', "other"));
    EXPECT_EQ(history.StepCount(), 3u);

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
    ASSERT_TRUE(Insert(0, 0, 'b', "typing"));
    EXPECT_EQ(history.StepCount(), 2u) << "b does not join a";
    ASSERT_TRUE(history.Undo(keypad));
    EXPECT_EQ(Now(), typed);
}

TEST_F(EditHistoryTest, TheChangedMarkFollowsTheSavedPosition) {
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
    ASSERT_TRUE(switchTo(24));
    EXPECT_FALSE(history.ChangedSinceSave()) << "back at the saved layout";
    ASSERT_TRUE(history.Undo(keypad));
    EXPECT_TRUE(history.ChangedSinceSave());

    const auto move = history.Undo(keypad);
    ASSERT_TRUE(move);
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
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.ChangedSinceSave());
}

} // namespace
