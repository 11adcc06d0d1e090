// Undo and redo in the main window, the key popup menu's Copy Key, Paste Key
// and Swap With Key, typing in other keyboard layouts and the PC's Caps Lock.
#include "editor/files/DefinitionListing.h"
#include "editor/properties/TfrmParameters.h"
#include "tests/editor/window/EditorWindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using tarvo::test::EditorWindow;

namespace tarvo::editor {

namespace {

// The clipboard as a test sees it.
class RecordingClipboard final : public TextClipboard {
  public:
    // Keeps a reference to the caller's vector, because the window takes ownership of the
    // clipboard object itself. The test reads the recorded texts from its own vector, which must
    // therefore outlive the window.
    explicit RecordingClipboard(std::vector<std::string>& texts) : texts_(texts) {}
    void SetText(const std::string& text) override { texts_.push_back(text); }

  private:
    std::vector<std::string>& texts_;
};

// Caps Lock as a test sets it; nothing means the platform cannot tell.
class FakeCapsLock final : public CapsLockProbe {
  public:
    // Binds to the test's variable instead of copying it, so a value assigned after the window was
    // built is what the next CapsLockOn call returns.
    explicit FakeCapsLock(const std::optional<bool>& on) : on_(on) {}
    std::optional<bool> CapsLockOn() const override { return on_; }

  private:
    const std::optional<bool>& on_;
};

// Sends one press and release with the key code and the text given separately. QTest::keyClicks
// derives the key from the character, so it cannot stand in for a foreign layout, where the
// pairing of key, text and modifiers is the point of the test.
void TypeKey(QWidget* widget, Qt::Key key, const QString& text,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::sendKeyEvent(QTest::Click, widget, key, text, modifiers);
}

// Takes the common base of tool buttons and check boxes, so both are operated by a real left click
// and their normal click handling runs.
void Press(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// A window with a recorded clipboard and a Caps Lock the test sets.
class HistoryWindowTest : public ::testing::Test {
  protected:
    // Runs after all members are built, so the window already exists here. Both fakes are handed
    // over to the window, and they keep referring to the fixture's clipboard and capsLock members.
    HistoryWindowTest() {
        w.window->setClipboard(std::make_unique<RecordingClipboard>(clipboard));
        w.window->setCapsLockProbe(std::make_unique<FakeCapsLock>(capsLock));
    }

    QAction* action(const char* name) const { return w.find<QAction>(QLatin1String(name)); }
    QMenu* menu(const char* name) const { return w.find<QMenu>(QLatin1String(name)); }
    QTabBar* levelTabs() const { return w.find<QTabBar>(QStringLiteral("TabControlLevel")); }
    QLineEdit* nameField() const { return w.find<QLineEdit>(QStringLiteral("EditName")); }

    // Chooses an item of the key-type menu as the user does: the menu sets
    // its check marks for the selected key before it shows.
    void ChooseKeyType(const char* item) {
        // Triggering an action by itself does not open the menu, so the signal is emitted by hand.
        // The item applies to the key selected at that moment, so select the key first.
        emit menu("popmenuKeyType")->aboutToShow();
        action(item)->trigger();
    }

    // The button of key `number` (1..48) in the layout shown.
    QToolButton* button(int number) const {
        // In the 48-key layout, key numbers and button numbers are the same.
        if (w.window->GuiKeyLayout() == 48)
            return w.keyButton(number);
        // Otherwise keys take the first four buttons of each row of eight. Integer division gives
        // the row: key 5 is button 1 * 8 + 0 + 1 = 9, and key 24 is button 5 * 8 + 3 + 1 = 44. The
        // formula is meant for keys 1 to 24; key 25 would give 49, past the last of the 48
        // buttons.
        return w.keyButton((number - 1) / 4 * 8 + (number - 1) % 4 + 1);
    }

    // Selects key `number` on level `level` (1, 2) as the user does.
    void Select(int number, int level) {
        // The tab index counts from 0, so level 2 is tab 1.
        Press(button(number));
        levelTabs()->setCurrentIndex(level - 1);
    }

    // Fills the macro of key `number`, level `level`, with typed text.
    void TypeInto(int number, int level, const QString& text) {
        // Leaves the key and level selected, which callers use: a ChooseKeyType right after it
        // changes this same key.
        Select(number, level);
        QTest::keyClicks(w.grid(), text);
    }

    // Reads the macro from the model whatever key is selected, so a check does not depend on what
    // the grid shows. Both arguments count from 1 and are turned into indexes from 0 here.
    std::vector<int> codesOf(int number, int level) const {
        const TMacroData& macro =
            w.keypad().KeyData(static_cast<std::uint8_t>(number - 1)).Macro[level - 1];
        std::vector<int> codes;
        for (std::int32_t code : macro.Values) {
            // The first negative value ends the macro: stored values 97, 98, -1 give {97, 98}. A
            // macro that fills the whole array ends with the array.
            if (code < 0)
                break;
            codes.push_back(code);
        }
        return codes;
    }

    // The pending flag, the Save button and the title's asterisk must all agree. This is not the
    // opposite of unmarked(): if the three disagree, both return false. Check for a clean state
    // with unmarked(), not with a negated marked().
    bool marked() const {
        return w.window->PendingChanges() && w.tool("ToolBtnSave")->isEnabled() &&
               w.window->windowTitle().endsWith(QLatin1Char('*'));
    }
    bool unmarked() const {
        return !w.window->PendingChanges() && !w.tool("ToolBtnSave")->isEnabled() &&
               !w.window->windowTitle().endsWith(QLatin1Char('*'));
    }

    // New, discarding changes.
    void NewDefinition() {
        // The answer is queued just when there are changes to ask about. Otherwise it would stay
        // in the queue and could answer a later question that a test means to answer itself.
        if (w.window->PendingChanges())
            w.prompter->answers.push_back(MessageAnswer::No);
        w.window->ToolBtnNewClick();
    }

    // These two are declared before the window because members are destroyed in reverse order. The
    // window, with the fakes that refer to them, is gone before they are.
    std::vector<std::string> clipboard;
    std::optional<bool> capsLock;
    EditorWindow w;
};

// Turns plain text into the list that codesOf() gives, so "ab" becomes {97, 98} and an empty
// string an empty list.
std::vector<int> Codes(const char* text) {
    std::vector<int> codes;
    for (const char* c = text; *c != '\0'; ++c)
        codes.push_back(static_cast<unsigned char>(*c));
    return codes;
}

// Each typed character is a step of its own: "ab" takes two undos. Redo is tried with both of its
// shortcuts, Ctrl+Y and Ctrl+Shift+Z. The mark depends on whether the definition differs from its
// start, not on whether anything was ever typed.
TEST_F(HistoryWindowTest, UndoAndRedoKeysInTheGridAndTheMarkFollowsThem) {
    QTest::keyClicks(w.grid(), QStringLiteral("ab"));
    ASSERT_TRUE(marked());
    EXPECT_EQ(action("menuitemUndo")->text(), QStringLiteral("Undo Insert 'b'"));

    QTest::keyClick(w.grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.codes(), Codes("a"));
    EXPECT_TRUE(marked());
    // The cursor follows the undo: with 'b' gone it stands behind the remaining 'a'.
    EXPECT_EQ(w.cursorIndex(), 1);
    QTest::keyClick(w.grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.codes(), Codes(""));
    EXPECT_TRUE(unmarked()) << "back where the definition started";
    EXPECT_FALSE(action("menuitemUndo")->isEnabled());
    EXPECT_EQ(action("menuitemRedo")->text(), QStringLiteral("Redo Insert 'a'"));

    QTest::keyClick(w.grid(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.codes(), Codes("a"));
    EXPECT_TRUE(marked());
    QTest::keyClick(w.grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.codes(), Codes("ab"));
    EXPECT_EQ(w.cell(1), QStringLiteral("b"));
    EXPECT_FALSE(action("menuitemRedo")->isEnabled());
    EXPECT_TRUE(w.prompter->texts(MessageIcon::Error).empty());
}

// Name typing is joined, unlike typing in the grid: five letters make one step. The 'x' typed
// first shows that the undo stops at the name and leaves the macro alone.
TEST_F(HistoryWindowTest, UndoInTheNameFieldTakesBackTheWholeName) {
    QTest::keyClicks(w.grid(), QStringLiteral("x"));
    nameField()->setFocus();
    QTest::keyClicks(nameField(), QStringLiteral("Hello"));
    ASSERT_EQ(w.keypad().GetMacroName(), "Hello");
    EXPECT_EQ(action("menuitemUndo")->text(), QStringLiteral("Undo Name"));

    QTest::keyClick(nameField(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.keypad().GetMacroName(), "");
    EXPECT_EQ(nameField()->text(), QString());
    EXPECT_EQ(w.codes(), Codes("x")) << "one step for the name";
    QTest::keyClick(nameField(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.keypad().GetMacroName(), "Hello");
}

TEST_F(HistoryWindowTest, TheUndoKeysWorkWhereverTheFocusIs) {
    // The targets include line edits, which have an undo of their own in Qt, and widgets without
    // one. In each, the shortcut must reach the definition's history. The pointers are looked up
    // once and used across all the New calls in the loop.
    const struct {
        const char* what;
        QWidget* target;
    } cases[] = {
        {"grid", w.grid()},
        {"name field", nameField()},
        {"manual field", w.find<QLineEdit>(QStringLiteral("edManualInput"))},
        {"level tabs", levelTabs()},
        {"key button", button(2)},
        {"auto-repeat box", w.find<QCheckBox>(QStringLiteral("chkboxAutoRepeat"))},
        {"delay slider", w.find<QWidget>(QStringLiteral("TrackBarDelay"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewDefinition();
        QTest::keyClicks(w.grid(), QStringLiteral("ab"));
        // The key button gets the focus without a click, so key 1 stays selected and the checks
        // below can read key 1, level 1 in every case.
        c.target->setFocus();
        ASSERT_TRUE(c.target->hasFocus());

        QTest::keyClick(c.target, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(codesOf(1, 1), Codes("a"));
        // The focus is set again before each shortcut because an undo or redo may have moved it to
        // the grid.
        c.target->setFocus();
        QTest::keyClick(c.target, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(codesOf(1, 1), Codes("ab"));
        c.target->setFocus();
        QTest::keyClick(c.target, Qt::Key_Z, Qt::ControlModifier);
        c.target->setFocus();
        QTest::keyClick(c.target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(codesOf(1, 1), Codes("ab"));
    }
}

// Two histories meet in this field: its own typing that is not yet inserted, and the definition's
// steps. The field's typing goes first, and once there is none left the shortcut acts on the
// definition.
TEST_F(HistoryWindowTest, TheManualFieldUndoesItsOwnTypingFirst) {
    auto* field = w.find<QLineEdit>(QStringLiteral("edManualInput"));
    // An undo of the definition shows its place in the grid; the user clicks
    // back into the field.
    const auto inField = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        field->setFocus();
        QTest::keyClick(field, key, modifiers);
    };
    QTest::keyClicks(w.grid(), QStringLiteral("a"));
    field->setFocus();
    // The field takes a decimal code: 66 is 'B'. Return inserts it and empties the field.
    QTest::keyClicks(field, QStringLiteral("66"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(codesOf(1, 1), Codes("aB"));
    ASSERT_EQ(field->text(), QString());

    // The inserted byte is the definition's: the field does not bring "66" back.
    inField(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(codesOf(1, 1), Codes("a"));
    EXPECT_EQ(field->text(), QString());

    // Typing not yet inserted is undone in the field, then the definition.
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("7"));
    inField(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(codesOf(1, 1), Codes("a"));
    inField(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("7")) << "the field redoes its own typing";
    EXPECT_EQ(codesOf(1, 1), Codes("a"));
    // The first undo takes the redone "7" out of the field. The second finds nothing of the
    // field's own to undo and removes the 'a' from the macro.
    inField(Qt::Key_Z, Qt::ControlModifier);
    inField(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(codesOf(1, 1), Codes(""));
    EXPECT_EQ(field->text(), QString());
}

TEST_F(HistoryWindowTest, UndoShowsTheKeyAndLevelOfTheChange) {
    TypeInto(5, 2, QStringLiteral("q"));
    // Moves the selection away from the change, so the undo has to bring key 5, level 2 back by
    // itself.
    Select(1, 1);
    action("menuitemUndo")->trigger();
    // The model counts from 0, so key 5 is 4 and level 2 is 1, while the header label below counts
    // from 1.
    EXPECT_EQ(w.keypad().Key(), 4);
    EXPECT_EQ(w.keypad().Level(), 1);
    EXPECT_EQ(levelTabs()->currentIndex(), 1);
    EXPECT_TRUE(button(5)->isChecked());
    EXPECT_EQ(w.find<QLabel>(QStringLiteral("lblMacroHeader"))->text(),
              QStringLiteral("Macro for Key 5, Level 2"));
    EXPECT_EQ(codesOf(5, 2), Codes(""));

    // The same from another key for the redo, which also puts the cursor behind the code it brings
    // back.
    Select(3, 1);
    action("menuitemRedo")->trigger();
    EXPECT_EQ(w.keypad().Key(), 4);
    EXPECT_EQ(w.keypad().Level(), 1);
    EXPECT_EQ(w.codes(), Codes("q"));
    EXPECT_EQ(w.cursorIndex(), 1);
}

TEST_F(HistoryWindowTest, BothPopupMenusOfferUndoAndRedo) {
    // The on-screen Shift and letter key make a capital 'A', so the undo text at the end also
    // covers a change made without the PC keyboard.
    Press(w.find<QToolButton>(QStringLiteral("btnLShift")));
    Press(w.pcKey(30));
    for (const char* name : {"popmenuKeyType", "popmenuClearMacro"}) {
        SCOPED_TRACE(name);
        // The comparison is by pointer: both menus must hold the very same actions, so one text
        // and one enabled state serve both.
        EXPECT_TRUE(menu(name)->actions().contains(action("menuitemUndo")));
        EXPECT_TRUE(menu(name)->actions().contains(action("menuitemRedo")));
    }
    EXPECT_EQ(action("menuitemUndo")->text(), QStringLiteral("Undo Insert 'A'"));
}

// Each case starts from a new definition, runs its preparation and then one change. One undo must
// give exactly the state captured before the change, and one redo the state after it.
TEST_F(HistoryWindowTest, EveryKindOfChangeIsOneStep) {
    const auto nothing = [] {};
    const auto typeAbc = [&] { QTest::keyClicks(w.grid(), QStringLiteral("abc")); };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> change;
        QString undoText;
    } cases[] = {
        {"erase all codes", typeAbc, [&] { action("menuitemEraseMacro")->trigger(); },
         QStringLiteral("Undo Erase All Codes")},
        {"a delay", nothing, [&] { Press(w.find<QToolButton>(QStringLiteral("btnDelay"))); },
         QStringLiteral("Undo Insert 'Dly 200'")},
        {"a manual byte", nothing,
         [&] {
             auto* field = w.find<QLineEdit>(QStringLiteral("edManualInput"));
             // Code 200 is 0xC8, which the undo text shows as the Latin-1 character with that
             // code.
             QTest::keyClicks(field, QStringLiteral("200"));
             QTest::keyClick(field, Qt::Key_Return);
         },
         QStringLiteral("Undo Insert '\u00c8'")},
        {"a block deleted", typeAbc,
         [&] {
             w.grid()->setCurrentCell(0, 0);
             // The range runs from row 0, column 0 to row 0, column 1, so two of the three codes
             // are deleted.
             w.grid()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 1), true);
             QTest::keyClick(w.grid(), Qt::Key_Delete);
         },
         QStringLiteral("Undo Delete 2 Codes")},
        {"auto-repeat", nothing,
         [&] { Press(w.find<QCheckBox>(QStringLiteral("chkboxAutoRepeat"))); },
         QStringLiteral("Undo Auto-Repeat On")},
        {"key type", nothing, [&] { ChooseKeyType("ShiftKeyMenuItem"); },
         QStringLiteral("Undo Shift Level Key")},
        {"properties", nothing,
         [&] {
             w.window->Parameters()->FormShow();
             w.window->Parameters()
                 ->findChild<QSpinBox*>(QStringLiteral("spinRollover"))
                 ->setValue(5);
             w.window->Parameters()->btnApplyClick();
         },
         QStringLiteral("Undo Keypad Properties")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewDefinition();
        ASSERT_FALSE(action("menuitemUndo")->isEnabled()) << "New clears the history";
        c.prepare();
        // After typing "abc" the window is already marked before the change, and in the other
        // cases it is not. The undo must return to whichever it was.
        const bool prepared = w.window->PendingChanges();
        const DefinitionState before = CaptureDefinition(w.keypad(), 24);
        c.change();
        const DefinitionState after = CaptureDefinition(w.keypad(), 24);
        // Without this, a change that did nothing would pass the undo and redo comparisons below.
        ASSERT_NE(after, before);
        EXPECT_EQ(action("menuitemUndo")->text(), c.undoText);
        action("menuitemUndo")->trigger();
        EXPECT_EQ(CaptureDefinition(w.keypad(), 24), before);
        EXPECT_EQ(w.window->PendingChanges(), prepared);
        action("menuitemRedo")->trigger();
        EXPECT_EQ(CaptureDefinition(w.keypad(), 24), after);
        EXPECT_TRUE(marked());
    }
    EXPECT_TRUE(w.prompter->texts(MessageIcon::Error).empty());
}

// The layout is part of what is saved, so switching it alone marks the window. Saving keeps the
// history: the first undo returns to the saved layout, and the second goes past the save and
// removes the 'k'.
TEST_F(HistoryWindowTest, TheLayoutSwitchMarksTheDefinitionAndIsUndone) {
    TypeInto(7, 1, QStringLiteral("k"));
    // The path is queued before the click because the save asks for it while the click is being
    // handled.
    w.chooser->answers.push_back(w.home.path() + "/pad.ckd");
    Press(w.tool("ToolBtnSave"));
    ASSERT_TRUE(unmarked());

    Press(w.find<QToolButton>(QStringLiteral("spbtn48Keys")));
    ASSERT_EQ(w.window->GuiKeyLayout(), 48);
    EXPECT_TRUE(marked()) << "a save now writes 48 keys";
    EXPECT_EQ(action("menuitemUndo")->text(), QStringLiteral("Undo 48-Key Layout"));
    action("menuitemUndo")->trigger();
    EXPECT_EQ(w.window->GuiKeyLayout(), 24);
    EXPECT_TRUE(w.find<QToolButton>(QStringLiteral("spbtn24Keys"))->isChecked());
    EXPECT_TRUE(unmarked()) << "back at the saved layout";
    action("menuitemUndo")->trigger();
    EXPECT_EQ(codesOf(7, 1), Codes(""));
    // Keys 25 to 48 are empty throughout, so neither a switch nor its undo has anything to ask
    // about.
    EXPECT_TRUE(w.prompter->texts(MessageIcon::Question).empty());
}

TEST_F(HistoryWindowTest, SwitchingTo24KeysAsksWhenKeys25To48HoldAnything) {
    const QString question =
        QStringLiteral("Keys 25 to 48 are not empty. The 24-key layout does not save them: a "
                       "save after the switch removes them from the definition and its .hex "
                       "file.\n\nSwitch to 24 keys?");
    // Each part of a key counts by itself: macro, name, key type and auto-repeat. The cases touch
    // both ends of the range, keys 25 and 48, while key 24 lies just outside it and must not ask.
    struct Case {
        const char* what;
        std::function<void()> fill; // in the 48-key layout
        bool asks;
    } cases[] = {
        {"a macro on level 2", [&] { TypeInto(30, 2, QStringLiteral("q")); }, true},
        {"a name only",
         [&] {
             Select(48, 1);
             nameField()->setFocus();
             QTest::keyClicks(nameField(), QStringLiteral("N"));
         },
         true},
        {"a key type only",
         [&] {
             Select(25, 1);
             ChooseKeyType("ToggleKeyMenuItem");
         },
         true},
        {"auto-repeat only",
         [&] {
             Select(40, 2);
             Press(w.find<QCheckBox>(QStringLiteral("chkboxAutoRepeat")));
         },
         true},
        {"keys 1 to 24 only", [&] { TypeInto(24, 2, QStringLiteral("q")); }, false},
        {"nothing", [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewDefinition();
        // The switch comes before the filling because the upper keys have buttons in the 48-key
        // layout alone.
        Press(w.find<QToolButton>(QStringLiteral("spbtn48Keys")));
        c.fill();
        w.chooser->answers.push_back(w.home.path() + "/pad.ckd");
        Press(w.tool("ToolBtnSave"));
        ASSERT_TRUE(unmarked());
        // Captures all 48 keys, since a capture of 24 would miss the very keys that the switch
        // puts at risk.
        const DefinitionState filled = CaptureDefinition(w.keypad(), 48);
        const QString undoBefore = action("menuitemUndo")->text();
        // Drops the boxes of earlier steps and cases, so the counts below belong to this case's
        // switches.
        w.prompter->boxes.clear();

        if (c.asks) {
            // No keeps the 48 keys, unchanged and unmarked.
            w.prompter->answers.push_back(MessageAnswer::No);
            Press(w.find<QToolButton>(QStringLiteral("spbtn24Keys")));
            ASSERT_EQ(w.prompter->boxes.size(), 1u);
            EXPECT_EQ(QString::fromStdString(w.prompter->boxes[0].text), question);
            EXPECT_EQ(w.prompter->boxes[0].buttons, MessageButtons::YesNo);
            EXPECT_EQ(w.window->GuiKeyLayout(), 48);
            EXPECT_TRUE(w.find<QToolButton>(QStringLiteral("spbtn48Keys"))->isChecked());
            EXPECT_FALSE(w.find<QToolButton>(QStringLiteral("spbtn24Keys"))->isChecked());
            EXPECT_TRUE(unmarked());
            // A refused switch must not leave a step in the history.
            EXPECT_EQ(action("menuitemUndo")->text(), undoBefore);
            w.prompter->answers.push_back(MessageAnswer::Yes);
        }
        Press(w.find<QToolButton>(QStringLiteral("spbtn24Keys")));
        // An asking case is asked twice, once for the click answered No and once for the click
        // answered Yes.
        EXPECT_EQ(w.prompter->texts(MessageIcon::Question).size(), c.asks ? 2u : 0u);
        EXPECT_EQ(w.window->GuiKeyLayout(), 24);
        EXPECT_TRUE(marked());
        EXPECT_EQ(action("menuitemUndo")->text(), QStringLiteral("Undo 24-Key Layout"));

        // Undo brings the 48 keys back as they were saved.
        QTest::keyClick(w.grid(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(w.window->GuiKeyLayout(), 48);
        EXPECT_EQ(CaptureDefinition(w.keypad(), 48), filled);
        EXPECT_TRUE(unmarked());
    }
}

// The saved state is a point within the history. Saved with "a", the window is clean there and
// marked on both sides of it: after typing 'b', and after undoing back to the empty macro.
TEST_F(HistoryWindowTest, UndoToTheSavedStateClearsTheMark) {
    const std::string path = w.home.path() + "/pad.ckd";
    QTest::keyClicks(w.grid(), QStringLiteral("a"));
    w.chooser->answers.push_back(path);
    Press(w.tool("ToolBtnSave"));
    ASSERT_TRUE(unmarked());
    QTest::keyClicks(w.grid(), QStringLiteral("b"));
    ASSERT_TRUE(marked());
    QTest::keyClick(w.grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(unmarked());
    EXPECT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - pad.ckd"));
    QTest::keyClick(w.grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(marked()) << "before the saved state";
    EXPECT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - pad.ckd*"));

    // Open starts a fresh history.
    w.prompter->answers.push_back(MessageAnswer::No);
    w.chooser->answers.push_back(path);
    Press(w.tool("ToolBtnOpen"));
    EXPECT_EQ(w.codes(), Codes("a"));
    EXPECT_FALSE(action("menuitemUndo")->isEnabled());
    EXPECT_FALSE(action("menuitemRedo")->isEnabled());
    EXPECT_EQ(action("menuitemUndo")->text(), QStringLiteral("Undo"));
    EXPECT_TRUE(unmarked());
}

TEST_F(HistoryWindowTest, CopyKeyPutsTheListingOnTheClipboard) {
    TypeInto(2, 2, QStringLiteral("hi"));
    // Shows the level that has no codes. The listing must still include level 2, so Copy Key takes
    // the whole key and not just the level on screen.
    Select(2, 1);
    EXPECT_FALSE(action("PasteKeyMenuItem")->isEnabled()) << "nothing copied yet";
    action("CopyKeyMenuItem")->trigger();
    ASSERT_EQ(clipboard.size(), 1u);
    // The listing's key index counts from 0, so 1 is key 2.
    EXPECT_EQ(clipboard[0], KeyListing(w.keypad(), 1));
    EXPECT_NE(clipboard[0].find("Key 2, level 2: "), std::string::npos);
    EXPECT_TRUE(action("PasteKeyMenuItem")->isEnabled());
    EXPECT_EQ(action("menuitemUndo")->text(), QStringLiteral("Undo Insert 'i'"))
        << "copying changes nothing";
}

// Key 1 gets codes on both levels, a name and a key type, so the comparison of whole key records
// below would notice any of these missing from the paste.
TEST_F(HistoryWindowTest, PasteKeyCopiesBothLevelsAndIsOneStep) {
    TypeInto(1, 1, QStringLiteral("ab"));
    nameField()->setFocus();
    QTest::keyClicks(nameField(), QStringLiteral("N"));
    TypeInto(1, 2, QStringLiteral("c"));
    ChooseKeyType("ShiftKeyMenuItem");
    action("CopyKeyMenuItem")->trigger();
    TypeInto(9, 1, QStringLiteral("zz"));
    // Taken after "zz" was typed. The undo must bring back what key 9 held, not an empty key.
    const TKeyDataRec before = w.keypad().KeyData(8);

    action("PasteKeyMenuItem")->trigger();
    EXPECT_EQ(w.keypad().KeyData(8), w.keypad().KeyData(0));
    EXPECT_EQ(w.keypad().KeyData(8).KeyType, ktShift);
    EXPECT_FALSE(button(9)->icon().isNull()) << "the key shows its type";
    // Key 9, level 1 is still selected, and the grid must show the pasted codes at once.
    EXPECT_EQ(w.codes(), Codes("ab"));
    EXPECT_TRUE(w.prompter->texts(MessageIcon::Warning).empty());

    EXPECT_EQ(action("menuitemUndo")->text(), QStringLiteral("Undo Paste Key"));
    action("menuitemUndo")->trigger();
    EXPECT_EQ(w.keypad().KeyData(8), before);
    EXPECT_TRUE(button(9)->icon().isNull());
}

// The two keys differ in type, in codes and in the level that holds them, so a swap that left out
// one level or the type would show up in the comparisons.
TEST_F(HistoryWindowTest, SwapWithKeySwapsWithTheNextKeyClicked) {
    TypeInto(1, 1, QStringLiteral("a"));
    ChooseKeyType("ToggleKeyMenuItem");
    TypeInto(3, 2, QStringLiteral("b"));
    const TKeyDataRec one = w.keypad().KeyData(0);
    const TKeyDataRec three = w.keypad().KeyData(2);

    Select(1, 1);
    action("SwapKeyMenuItem")->trigger();
    auto* instructions = w.find<QLabel>(QStringLiteral("lblInstructions"));
    EXPECT_TRUE(
        instructions->text().startsWith(QStringLiteral("Click the key to swap with key 1")));
    // The pending swap holds the key's index from 0, while the instruction text and the undo text
    // count from 1.
    ASSERT_EQ(w.window->PendingSwap(), std::optional<std::uint8_t>(0));
    Press(button(3));
    EXPECT_FALSE(w.window->PendingSwap());
    EXPECT_EQ(w.keypad().KeyData(0), three);
    EXPECT_EQ(w.keypad().KeyData(2), one);
    // The type icon moves along with the data: key 1 loses it and key 3 gains it.
    EXPECT_TRUE(button(1)->icon().isNull());
    EXPECT_FALSE(button(3)->icon().isNull());
    // The clicked key becomes the selected one, as with an ordinary click.
    EXPECT_EQ(w.keypad().Key(), 2);
    EXPECT_EQ(instructions->text(),
              QStringLiteral("Click on any key below or type on PC keyboard (green keys only)"));
    EXPECT_EQ(action("menuitemUndo")->text(), QStringLiteral("Undo Swap Keys 1 and 3"));

    action("menuitemUndo")->trigger();
    EXPECT_EQ(w.keypad().KeyData(0), one);
    EXPECT_EQ(w.keypad().KeyData(2), three);

    // Clicking the same key again gives the swap up.
    action("SwapKeyMenuItem")->trigger();
    // The undo has left key 1 selected, so this click is on the key that started the swap. Were
    // key 3 still selected, the click would complete another swap and the check of key 1 below
    // would fail.
    Press(button(1));
    EXPECT_FALSE(w.window->PendingSwap());
    EXPECT_EQ(w.keypad().KeyData(0), one);
}

// The codes must come from the text of the key event and not from where the key sits on a US
// keyboard. Shift+7 on a German keyboard gives '/', so '/' is stored and not the US '&'.
TEST_F(HistoryWindowTest, TypingInOtherLayoutsStoresTheTypedCharacter) {
    struct Case {
        const char* what;
        Qt::Key key;
        QString text;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> codes;
    } cases[] = {
        {"German #", Qt::Key_NumberSign, QStringLiteral("#"), {}, {'#'}},
        {"German / (Shift+7)", Qt::Key_Slash, QStringLiteral("/"), Qt::ShiftModifier, {'/'}},
        {"German = (Shift+0)", Qt::Key_Equal, QStringLiteral("="), Qt::ShiftModifier, {'='}},
        {"German sharp s", Qt::Key_ssharp, QStringLiteral("\u00df"), {}, {0xDF}},
        {"German @ (AltGr+Q)", Qt::Key_At, QStringLiteral("@"), Qt::AltModifier, {0x4040}},
        {"French 1 (Shift+&)", Qt::Key_1, QStringLiteral("1"), Qt::ShiftModifier, {'1'}},
        {"French e acute", Qt::Key_Eacute, QStringLiteral("\u00e9"), {}, {0xE9}},
        {"French a (US q key)", Qt::Key_A, QStringLiteral("a"), {}, {'a'}},
        {"Dvorak apostrophe", Qt::Key_Apostrophe, QStringLiteral("'"), {}, {'\''}},
        {"Dvorak capital O", Qt::Key_O, QStringLiteral("O"), Qt::ShiftModifier, {'O'}},
        {"keypad 7", Qt::Key_7, QStringLiteral("7"), Qt::KeypadModifier, {'7'}},
        {"Tab key number", Qt::Key_Tab, QStringLiteral("\t"), {}, {}}, // Tab moves the cursor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewDefinition();
        TypeKey(w.grid(), c.key, c.text, c.modifiers);
        // A Shift release is sent in every case, also in those typed without Shift, and it must
        // add no code of its own.
        QTest::keyRelease(w.grid(), Qt::Key_Shift);
        EXPECT_EQ(w.codes(), c.codes);
    }
    // The on-screen Ctrl still gives control codes with typed letters.
    NewDefinition();
    Press(w.find<QToolButton>(QStringLiteral("btnLCtrl")));
    // Ctrl+C is control code 3, the letter's code 0x63 with its upper bits removed.
    TypeKey(w.grid(), Qt::Key_C, QStringLiteral("c"));
    EXPECT_EQ(w.codes(), std::vector<int>{3});
}

TEST_F(HistoryWindowTest, TheOnScreenKeysFollowThePlatformsCapsLock) {
    // The window's probe reaches the model (the cases are the session's).
    capsLock = true;
    NewDefinition();
    // No on-screen Shift or Caps Lock is pressed here, so the capital comes from the probe, which
    // reads the value just set.
    Press(w.pcKey(30));
    EXPECT_EQ(w.codes(), std::vector<int>{'A'});
    EXPECT_TRUE(w.window->SystemCapsLockOn());
    // The on-screen Caps Lock latch works as before, with or without the PC's.
    capsLock.reset();
    NewDefinition();
    Press(w.find<QToolButton>(QStringLiteral("btnCapsLock")));
    // With the probe reporting nothing, the latch alone must turn the typed small 'a' into a
    // capital.
    TypeKey(w.grid(), Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(w.codes(), std::vector<int>{'A'}) << "the on-screen Caps Lock latch";
}

} // namespace

} // namespace tarvo::editor
