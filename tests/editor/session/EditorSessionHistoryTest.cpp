// Undo and redo, and Copy, Paste and Swap of keys through the session.
#include "tests/editor/session/SessionFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

// Checks the session's history by making edits, stepping back and forth, and comparing the
// keypad's data with the texts and flags last told to the view. A step covers a whole command, and
// its text names what it did. Undo also moves the selection back to where the step was made.
// Because codes() looks at the current key and level only, the tests select a key before reading
// it or rely on Undo having done so.
TEST(EditorSessionHistory, UndoAndRedoReturnToTheSavedMark) {
    SessionFixture f;
    // With no step recorded, Undo reports false; Redo does the same below once the last step has
    // been redone.
    EXPECT_FALSE(f.session->Undo());
    f.session->AddByte('a');
    EXPECT_EQ(f.view.undoText, "Undo Insert 'a'");
    EXPECT_TRUE(f.view.canUndo);
    EXPECT_EQ(f.view.caption, "KeywrightTarvo - untitled.ckd*");

    EXPECT_TRUE(f.session->Undo());
    EXPECT_TRUE(f.codes().empty());
    // Back at the definition as it was: no mark, nothing to save.
    EXPECT_FALSE(f.session->PendingChanges());
    EXPECT_FALSE(f.view.saveEnabled);
    EXPECT_EQ(f.view.caption, "KeywrightTarvo - untitled.ckd");
    EXPECT_EQ(f.view.redoText, "Redo Insert 'a'");
    EXPECT_FALSE(f.view.canUndo);

    EXPECT_TRUE(f.session->Redo());
    EXPECT_EQ(f.codes(), std::vector<int>{'a'});
    EXPECT_TRUE(f.session->PendingChanges());
    EXPECT_EQ(f.view.caption, "KeywrightTarvo - untitled.ckd*");
    EXPECT_FALSE(f.session->Redo());
}

TEST(EditorSessionHistory, UndoShowsThePlaceOfTheStep) {
    SessionFixture f;
    f.session->SelectKey(5);
    f.session->SelectLevel(1);
    f.session->AddByte('x');
    f.session->SelectKey(0);
    f.session->SelectLevel(0);
    f.session->ChooseLayout(48);
    // The selections made after 'x' are not steps of their own: the layout is the latest step, and
    // the insertion comes right below it.
    EXPECT_EQ(f.view.undoText, "Undo 48-Key Layout");

    EXPECT_TRUE(f.session->Undo());
    EXPECT_EQ(f.view.layout, 24);
    // The second Undo takes back 'x' and returns from key 0, level 0 to key 5, level 1, where it
    // was typed; codes() below then reads that very macro.
    EXPECT_TRUE(f.session->Undo());
    EXPECT_EQ(f.keypad().Key(), 5);
    EXPECT_EQ(f.keypad().Level(), 1);
    EXPECT_EQ(f.view.selectedKey, 5);
    EXPECT_EQ(f.view.level, 1);
    EXPECT_TRUE(f.codes().empty());
}

TEST(EditorSessionHistory, NameAndSettingsAreSteps) {
    SessionFixture f;
    f.session->SetMacroName("G");
    f.session->SetMacroName("Go");
    // Typing a name is one step.
    EXPECT_EQ(f.view.undoText, "Undo Name");
    f.session->SetAutoRepeat(true);
    EXPECT_EQ(f.view.undoText, "Undo Auto-Repeat On");
    f.session->SetKeyType(ktToggle);
    EXPECT_EQ(f.view.undoText, "Undo Toggle Level Key");
    // Three calls undo the key type, the auto-repeat and the name, in that order. Had "G" and "Go"
    // been two steps, the name would now be "G".
    f.session->Undo();
    f.session->Undo();
    f.session->Undo();
    EXPECT_EQ(f.keypad().GetMacroName(), "");
    EXPECT_FALSE(f.session->PendingChanges());
}

TEST(EditorSessionHistory, GoingTo24KeysAsksWhileUpperKeysHoldCodes) {
    SessionFixture f;
    f.session->ChooseLayout(48);
    // Key 40 does not exist in the 24-key layout, so its 'z' is what makes the session ask.
    f.session->SelectKey(40);
    f.session->AddByte('z');
    f.boxes->answers.push_back(MessageAnswer::No);
    EXPECT_FALSE(f.session->ChooseLayout(24));
    EXPECT_EQ(f.session->GuiKeyLayout(), 48);
    f.boxes->answers.push_back(MessageAnswer::Yes);
    EXPECT_TRUE(f.session->ChooseLayout(24));
    EXPECT_EQ(f.session->GuiKeyLayout(), 24);
    // One question for each attempt to go to 24 keys; going up to 48 asked nothing.
    EXPECT_EQ(f.boxes->texts(MessageIcon::Question).size(), 2U);
}

TEST(EditorSessionHistory, CopyAndPasteOfAKey) {
    SessionFixture f;
    // Nothing has been copied yet, so there is nothing to paste and the call reports false.
    EXPECT_FALSE(f.session->PasteKey());
    f.session->SetMacroName("Hello");
    f.session->AddByte('h');
    f.session->CopyKey();
    EXPECT_TRUE(f.view.pasteAvailable);
    EXPECT_NE(f.clipboard->text.find("Hello"), std::string::npos);

    f.session->SelectKey(3);
    EXPECT_TRUE(f.session->PasteKey());
    EXPECT_EQ(f.codes(), std::vector<int>{'h'});
    EXPECT_EQ(f.keypad().GetMacroName(), "Hello");
    EXPECT_EQ(f.view.undoText, "Undo Paste Key");
    f.session->Undo();
    // One Undo takes back the whole paste, codes and name together, and leaves key 3 equal to an
    // empty record.
    EXPECT_TRUE(f.keypad().KeyData(3) == TKeyDataRec{});
}

TEST(EditorSessionHistory, PasteKeepsTheKeyTypeWhenTwoLevelKeysOfItExist) {
    SessionFixture f;
    // Keys 1 and 3 use up both Shift Level places, so pasting key 1 onto a third key cannot bring
    // its type along.
    for (std::uint8_t key : {1, 3}) {
        f.session->SelectKey(key);
        f.session->SetKeyType(ktShift);
    }
    f.session->SelectKey(1);
    f.session->AddByte('s');
    f.session->CopyKey();
    f.session->SelectKey(5);
    f.session->SetKeyType(ktToggle);

    EXPECT_TRUE(f.session->PasteKey());
    EXPECT_EQ(f.codes(), std::vector<int>{'s'});
    // The codes arrive but the type stays Toggle. The message counts keys from 1: index 5 is key
    // 6, and indexes 1 and 3 are keys 2 and 4.
    EXPECT_EQ(f.keypad().KeyData(5).KeyType, ktToggle);
    EXPECT_EQ(f.boxes->texts(MessageIcon::Warning),
              std::vector<std::string>{
                  "Key 6 keeps its key type (Toggle Level): the keypad takes at most two "
                  "Shift Level keys, and keys 2 and 4 are Shift Level keys already."});

    // Onto one of the two, the type goes with the rest.
    f.session->SelectKey(3);
    EXPECT_TRUE(f.session->PasteKey());
    // Key 3 is a Shift Level key already, so the number stays at two; the full record is copied
    // and no second warning appears.
    EXPECT_EQ(f.keypad().KeyData(3), f.keypad().KeyData(1));
    EXPECT_EQ(f.boxes->texts(MessageIcon::Warning).size(), 1U);
}

TEST(EditorSessionHistory, SwapOfTwoKeys) {
    SessionFixture f;
    f.session->AddByte('a');
    f.session->SelectKey(2);
    f.session->AddByte('c');
    f.session->SelectKey(0);

    f.session->StartSwap();
    EXPECT_EQ(f.session->PendingSwap(), 0);
    EXPECT_EQ(f.view.swapWaiting, 0);
    // While a swap waits, selecting another key completes it: key 2 receives the 'a' of key 0 and
    // stays selected. The undo text counts from 1, hence keys 1 and 3.
    f.session->SelectKey(2);
    EXPECT_EQ(f.session->PendingSwap(), std::nullopt);
    EXPECT_EQ(f.view.swapWaiting, std::nullopt);
    EXPECT_EQ(f.keypad().Key(), 2);
    EXPECT_EQ(f.codes(), std::vector<int>{'a'});
    EXPECT_EQ(f.view.undoText, "Undo Swap Keys 1 and 3");

    // Clicking the first key again gives up.
    f.session->StartSwap();
    f.session->SelectKey(2);
    // The text still names the earlier swap, so giving up recorded no new step.
    EXPECT_EQ(f.view.undoText, "Undo Swap Keys 1 and 3");
    // So do the other commands.
    f.session->StartSwap();
    // This single call both ends the waiting swap and undoes the finished one, which puts 'a' back
    // on key 0.
    f.session->Undo();
    EXPECT_EQ(f.session->PendingSwap(), std::nullopt);
    EXPECT_EQ(f.keypad().KeyData(0).Macro[0].Values[0], 'a');
}

} // namespace
} // namespace tarvo::test
