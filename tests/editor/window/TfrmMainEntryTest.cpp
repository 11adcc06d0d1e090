// Code entry in the main window: the on-screen keyboard and its modifier
// latch, typing into the grid, removal, LED and delay commands, manual bytes.
#include "tests/editor/window/EditorWindowFixture.h"
#include "tests/support/CaseName.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using tarvo::test::EditorWindow;

namespace tarvo::editor {

namespace {

// Types `text` into `widget` as one key press and release.
void Type(QWidget* widget, Qt::Key key, const QString& text,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Key and text are passed separately, so a case can pair a key with any character, such as "A"
    // without Shift. The event goes straight to the widget, whether or not it has the focus.
    QTest::sendKeyEvent(QTest::Click, widget, key, text, modifiers);
}

void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Double-clicks grid cell (row, column) as the mouse does it: a click, then the
// second press that makes the double-click.
void DoubleClick(QTableWidget* grid, int row, int column) {
    // The rectangle is in viewport coordinates, so the mouse events below go to the viewport and
    // not to the grid itself.
    const QPoint centre = grid->visualItemRect(grid->item(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

QToolButton* Modifier(const EditorWindow& w, const char* name) {
    return w.find<QToolButton>(QLatin1String(name));
}

// Selects the block of cells from (top, left) to (bottom, right), cursor at
// its top left.
void SelectBlock(QTableWidget* grid, int top, int left, int bottom, int right) {
    // The order matters: setting the current cell replaces the selection, while setRangeSelected
    // adds to it and leaves the cursor alone. The other way round only one cell would stay
    // selected.
    grid->setCurrentCell(top, left);
    grid->setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
}

// Gives one code for each character, so "abc" becomes 97, 98, 99. It suits ASCII only: where char
// is signed, a byte from 0x80 up would turn into a negative code.
std::vector<int> Letters(const char* text) {
    std::vector<int> codes;
    for (const char* c = text; *c != '\0'; ++c)
        codes.push_back(*c);
    return codes;
}

// One key event and its result. An empty code list means that the grid must refuse the key, and
// the first cell then still shows the single blank of an empty cell.
struct TypingIntoTheGridCase {
    const char* name;
    int key;
    QString text;
    int modifiers;
    QList<int> codes;
    QString shown;
};

// Characters are stored as Windows-1252 bytes, so the euro sign U+20AC becomes 0x80 and U+0101,
// which has no such byte, is refused. U+1032 must be refused too: 0x1032 is 0x1000 + 50, the very
// code of a 200 ms delay. The at sign is the exception among the plain characters, entered as the
// code 0x4040 and shown doubled.
std::vector<TypingIntoTheGridCase> TypingIntoTheGridCases() {
    const int shift = Qt::ShiftModifier;
    return {
        {"A with Shift", int(Qt::Key_A), "A", shift, QList<int>{65}, "A"},
        {"a", int(Qt::Key_A), "a", 0, QList<int>{97}, "a"},
        // An upper-case letter without Shift: Caps Lock is on.
        {"A with Caps Lock", int(Qt::Key_A), "A", 0, QList<int>{65}, "A"},
        {"star", int(Qt::Key_Asterisk), "*", shift, QList<int>{42}, "*"},
        {"star on the pad", int(Qt::Key_Asterisk), "*", int(Qt::KeypadModifier), QList<int>{42},
         "*"},
        {"plus", int(Qt::Key_Plus), "+", shift, QList<int>{43}, "+"},
        {"at with Shift", int(Qt::Key_At), "@", shift, QList<int>{0x4040}, "@@"},
        {"exclamation", int(Qt::Key_Exclam), "!", shift, QList<int>{33}, "!"},
        {"Enter", int(Qt::Key_Return), "\r", 0, QList<int>{13}, "CR"},
        {"Escape", int(Qt::Key_Escape), "\x1b", 0, QList<int>{27}, "Esc"},
        {"Space", int(Qt::Key_Space), " ", 0, QList<int>{32}, "Space"},
        // The PC's Ctrl key is no modifier here.
        {"Ctrl+A", int(Qt::Key_A), "\x01", int(Qt::ControlModifier), QList<int>{}, " "},
        {"e acute", int(Qt::Key_Eacute), QString(QChar(0xE9)), 0, QList<int>{0xE9},
         QString(QChar(0xE9))},
        {"euro sign", int(Qt::Key_unknown), QString(QChar(0x20AC)), 0, QList<int>{0x80},
         QString(QChar(0x20AC))},
        {"no Windows-1252 byte", int(Qt::Key_unknown), QString(QChar(0x0101)), 0, QList<int>{},
         " "},
        {"would read as a delay", int(Qt::Key_unknown), QString(QChar(0x1032)), 0, QList<int>{},
         " "},
    };
}

class TypingIntoTheGridTest : public ::testing::TestWithParam<TypingIntoTheGridCase> {};

TEST_P(TypingIntoTheGridTest, TypingIntoTheGrid) {
    int key = GetParam().key;
    QString text = GetParam().text;
    int modifiers = GetParam().modifiers;
    QList<int> codes = GetParam().codes;
    QString shown = GetParam().shown;

    EditorWindow w;
    Type(w.grid(), static_cast<Qt::Key>(key), text, Qt::KeyboardModifiers(modifiers));
    ASSERT_EQ(w.codes(), std::vector<int>(codes.begin(), codes.end()));
    ASSERT_EQ(w.cell(0), shown);
    // A refused key must not mark the macro as changed. The cursor moves by the number of codes
    // entered: to 1 after an accepted key, and it stays at 0 after a refused one.
    ASSERT_EQ(w.window->PendingChanges(), !codes.isEmpty());
    ASSERT_EQ(w.cursorIndex(), int(codes.size()));
    // Shift carried in the event's modifiers does not touch the latch. It takes a press of the
    // Shift key itself, as in LongPcShiftBeforeAt.
    ASSERT_EQ(int(w.window->GetModifiers()), 0);
    ASSERT_TRUE(w.errors().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(TfrmMainEntry, TypingIntoTheGridTest,
                         ::testing::ValuesIn(TypingIntoTheGridCases()),
                         test::CaseNameOf<TypingIntoTheGridCase>);

TEST(TfrmMainEntryTest, TypingInsertsAtTheCursor) {
    EditorWindow w;
    QTest::keyClicks(w.grid(), QStringLiteral("ac"));
    // Puts the cursor on "c" at index 1. The new code goes in before it, and the cursor ends at 2,
    // on "c" again.
    w.grid()->setCurrentCell(0, 1);
    Type(w.grid(), Qt::Key_B, QStringLiteral("b"));
    ASSERT_EQ(w.codes(), Letters("abc"));
    ASSERT_EQ(w.cursorIndex(), 2);
    // Arrows move the cursor and enter nothing.
    QTest::keyClick(w.grid(), Qt::Key_Left);
    ASSERT_EQ(w.cursorIndex(), 1);
    ASSERT_EQ(w.codes().size(), std::size_t(3));
}

struct OnScreenKeysCase {
    const char* name;
    int keyNumber;
    int code;
    QString shown;
};

// The number is that of the button, not a character code. Different buttons may enter the same
// kind of code as a typed key: Enter of the pad gives 13, just as Return does in the grid.
std::vector<OnScreenKeysCase> OnScreenKeysCases() {
    return {
        {"Esc", 1, 27, "Esc"},
        {"Backspace", 14, 8, "BS"},
        {"Del of the pad", 100, 127, "Del"},
        {"Enter of the pad", 86, 13, "CR"},
        {"Space", 57, 32, "Space"},
        {"grave accent", 41, 96, "`"},
        {"7 of the pad", 71, 55, "7"},
        {"backslash", 43, 92, "\\"},
    };
}

class OnScreenKeysTest : public ::testing::TestWithParam<OnScreenKeysCase> {};

TEST_P(OnScreenKeysTest, OnScreenKeys) {
    int keyNumber = GetParam().keyNumber;
    int code = GetParam().code;
    QString shown = GetParam().shown;

    EditorWindow w;
    QToolButton* key = w.pcKey(keyNumber);
    // A button whose tag does not match its number fails here, rather than as a puzzling wrong
    // code further down.
    ASSERT_EQ(key->property("tag").toInt(), keyNumber);
    // Takes the focus away from the grid first, so that the last check proves the click brought it
    // back.
    w.find<QLineEdit>(QStringLiteral("EditName"))->setFocus();
    Click(key);
    ASSERT_EQ(w.codes(), std::vector<int>{code});
    ASSERT_EQ(w.cell(0), shown);
    ASSERT_TRUE(w.window->PendingChanges());
    ASSERT_TRUE(w.grid()->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(TfrmMainEntry, OnScreenKeysTest, ::testing::ValuesIn(OnScreenKeysCases()),
                         test::CaseNameOf<OnScreenKeysCase>);

TEST(TfrmMainEntryTest, OnScreenShiftLatchesForOneKey) {
    EditorWindow w;
    QToolButton* shift = Modifier(w, "btnLShift");
    Click(shift);
    ASSERT_TRUE(shift->isChecked());
    ASSERT_EQ(int(w.window->GetModifiers()), int(kLatchLShift));

    // The latch serves one key: this click gives "A" and releases Shift, and the next click on the
    // same button gives "a".
    Click(w.pcKey(30));
    ASSERT_EQ(w.codes(), Letters("A"));
    ASSERT_EQ(int(w.window->GetModifiers()), 0);
    ASSERT_TRUE(!shift->isChecked());

    Click(w.pcKey(30));
    ASSERT_EQ(w.codes(), Letters("Aa"));

    // Right Shift, then Ctrl with a letter.
    Click(Modifier(w, "btnRShift"));
    // With Shift this key enters the at sign, which becomes 0x4040 and not 64.
    Click(w.pcKey(3));
    Click(Modifier(w, "btnRCtrl"));
    Click(w.pcKey(46));
    // Ctrl turns a letter into its control code: C is 0x43, which gives 3.
    ASSERT_EQ(w.codes(), (std::vector<int>{'A', 'a', 0x4040, 3}));

    // A button clicked down and up again leaves nothing latched.
    Click(Modifier(w, "btnLCtrl"));
    Click(Modifier(w, "btnLCtrl"));
    ASSERT_EQ(int(w.window->GetModifiers()), 0);
}

TEST(TfrmMainEntryTest, CapsLockLatchKeepsItsFlags) {
    EditorWindow w;
    QToolButton* caps = Modifier(w, "btnCapsLock");
    Click(caps);
    Click(w.pcKey(16));
    Click(w.pcKey(17));
    Click(w.pcKey(2));
    // The latch acts on every key here and not just on letters, so button 2 gives "!" instead of
    // "1". Unlike Shift, it is still set after three keys.
    ASSERT_EQ(w.codes(), Letters("QW!"));
    ASSERT_EQ(int(w.window->GetModifiers()), int(kLatchCapsLock));
    ASSERT_TRUE(caps->isChecked());

    // A Shift flag set under Caps Lock stays though its button shows released.
    QToolButton* shift = Modifier(w, "btnLShift");
    Click(shift);
    Click(w.pcKey(18));
    ASSERT_TRUE(!shift->isChecked());
    ASSERT_EQ(int(w.window->GetModifiers()), int(kLatchCapsLock | kLatchLShift));

    // Releasing Caps Lock and entering a key clears it all.
    Click(caps);
    ASSERT_EQ(int(w.window->GetModifiers()), int(kLatchLShift));
    // The Shift flag left over from before still applies to the first click, which gives "R". That
    // click uses it up, so the second gives "r".
    Click(w.pcKey(19));
    Click(w.pcKey(19));
    ASSERT_EQ(w.codes(), Letters("QW!ERr"));
    ASSERT_EQ(int(w.window->GetModifiers()), 0);
}

TEST(TfrmMainEntryTest, LongPcShiftBeforeAt) {
    EditorWindow w;
    QTableWidget* grid = w.grid();
    QTest::sendKeyEvent(QTest::Press, grid, Qt::Key_Shift, QString(), Qt::NoModifier);
    // A held key sends repeated presses, marked as auto-repeat by the event's last argument. The
    // latch has to stay set through them all; a handler that toggled it would end up in a state
    // that depends on how long the key was held.
    for (int repeat = 0; repeat < 20; ++repeat) {
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString(), true);
        QApplication::sendEvent(grid, &again);
    }
    ASSERT_EQ(int(w.window->GetModifiers()), int(kLatchLShift));

    QTest::sendKeyEvent(QTest::Press, grid, Qt::Key_At, QStringLiteral("@"), Qt::ShiftModifier);
    ASSERT_EQ(w.codes(), std::vector<int>{0x4040});
    ASSERT_EQ(w.cell(0), QStringLiteral("@@"));
    // Despite its name the label shows the bytes left. The macro holds 100, and the at sign takes
    // two of them.
    ASSERT_EQ(w.find<QLabel>(QStringLiteral("lblBytesUsed"))->text(), QStringLiteral("98"));
    QTest::sendKeyEvent(QTest::Release, grid, Qt::Key_Shift, QString(), Qt::ShiftModifier);
    ASSERT_EQ(int(w.window->GetModifiers()), 0);
}

TEST(TfrmMainEntryTest, PcShiftReleaseClearsTheWholeLatch) {
    EditorWindow w;
    QToolButton* ctrl = Modifier(w, "btnLCtrl");
    Click(Modifier(w, "btnCapsLock"));
    Click(ctrl);
    QTest::sendKeyEvent(QTest::Press, w.grid(), Qt::Key_Shift, QString(), Qt::NoModifier);
    // The PC's Shift key adds its flag to those set by the on-screen buttons, and uses the flag of
    // the left Shift.
    ASSERT_EQ(int(w.window->GetModifiers()), int(kLatchCapsLock | kLatchLCtrl | kLatchLShift));
    QTest::sendKeyEvent(QTest::Release, w.grid(), Qt::Key_Shift, QString(), Qt::ShiftModifier);
    // The release drops the flags of Caps Lock and Ctrl as well, not only the one its own press
    // added.
    ASSERT_EQ(int(w.window->GetModifiers()), 0);
    // The buttons keep their look.
    ASSERT_TRUE(ctrl->isChecked());
    ASSERT_TRUE(Modifier(w, "btnCapsLock")->isChecked());
}

TEST(TfrmMainEntryTest, Backspace) {
    EditorWindow w;
    QTableWidget* grid = w.grid();
    // With nothing to remove, Backspace must not mark the macro as changed.
    QTest::keyClick(grid, Qt::Key_Backspace);
    ASSERT_TRUE(w.codes().empty());
    ASSERT_TRUE(!w.window->PendingChanges());

    QTest::keyClicks(grid, QStringLiteral("abcd"));
    // Clears the mark that the typing left, so that the check below speaks for the next Backspace
    // alone.
    w.window->ChangesPending(false);
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_Backspace);
    ASSERT_EQ(w.codes(), Letters("abcd"));
    ASSERT_TRUE(!w.window->PendingChanges());

    // The cursor stands on "c", and Backspace takes the code before it, "b" at index 1. The cursor
    // follows to index 1.
    grid->setCurrentCell(0, 2);
    QTest::keyClick(grid, Qt::Key_Backspace);
    ASSERT_EQ(w.codes(), Letters("acd"));
    ASSERT_EQ(w.cursorIndex(), 1);
    ASSERT_TRUE(w.window->PendingChanges());

    // At the end of the macro it takes the last code.
    grid->setCurrentCell(0, 3);
    QTest::keyClick(grid, Qt::Key_Backspace);
    ASSERT_EQ(w.codes(), Letters("ac"));
    ASSERT_EQ(w.cursorIndex(), 2);
}

TEST(TfrmMainEntryTest, DeleteAndDoubleClickPastTheEndMarkChanged) {
    EditorWindow w;
    QTableWidget* grid = w.grid();
    w.append(2, 'a');
    w.window->ChangesPending(false);

    // A grid row holds seven cells, so row 1, column 3 is index 1 * 7 + 3 = 10, far past the two
    // codes.
    grid->setCurrentCell(1, 3);
    QTest::keyClick(grid, Qt::Key_Delete);
    ASSERT_EQ(w.codes().size(), std::size_t(2));
    // Delete past the end removes nothing and leaves the cursor in place, yet it marks the macro
    // as changed, unlike a Backspace that finds nothing to remove.
    ASSERT_TRUE(w.window->PendingChanges());
    ASSERT_EQ(w.cursorIndex(), 10);

    w.window->ChangesPending(false);
    // Index 5 is past the two codes as well, so the double-click changes only the mark, which was
    // cleared just before.
    DoubleClick(grid, 0, 5);
    ASSERT_EQ(w.codes().size(), std::size_t(2));
    ASSERT_TRUE(w.window->PendingChanges());

    // A double-click on a code removes it.
    DoubleClick(grid, 0, 0);
    ASSERT_EQ(w.codes().size(), std::size_t(1));
    ASSERT_EQ(w.cursorIndex(), 0);
}

struct DeleteRemovesTheSelectedBlockCase {
    const char* name;
    int count;
    int top;
    int left;
    int bottom;
    int right;
    QString left_over;
};

// With seven cells to a row, columns 1 and 2 of row 1 are indexes 8 and 9, the letters i and j in
// the macro as it was before the deletion. In the last case the macro ends at index 8, so row 1
// loses only i and the empty cells of the block count for nothing.
std::vector<DeleteRemovesTheSelectedBlockCase> DeleteRemovesTheSelectedBlockCases() {
    return {
        {"three cells of a row", 10, 0, 1, 0, 3, "aefghij"},
        // Row 0 loses b and c, then row 1 the codes that were i and j.
        {"two rows, two columns", 20, 0, 1, 1, 2, "adefghklmnopqrst"},
        {"block reaching past the end", 9, 0, 1, 1, 3, "aefgh"},
    };
}

class DeleteRemovesTheSelectedBlockTest
    : public ::testing::TestWithParam<DeleteRemovesTheSelectedBlockCase> {};

TEST_P(DeleteRemovesTheSelectedBlockTest, DeleteRemovesTheSelectedBlock) {
    int count = GetParam().count;
    int top = GetParam().top;
    int left = GetParam().left;
    int bottom = GetParam().bottom;
    int right = GetParam().right;
    QString left_over = GetParam().left_over;

    EditorWindow w;
    // Fills the macro with different letters from "a" on, so that the remaining text shows exactly
    // which codes went.
    for (int i = 0; i < count; ++i)
        w.append(1, 'a' + i);
    SelectBlock(w.grid(), top, left, bottom, right);
    QTest::keyClick(w.grid(), Qt::Key_Delete);

    ASSERT_EQ(w.codes(), Letters(left_over.toLatin1().constData()));
    // The cursor returns to the block's top left cell and the selection shrinks to one cell, so a
    // second Delete cannot take another block.
    ASSERT_EQ(w.grid()->currentRow(), top);
    ASSERT_EQ(w.grid()->currentColumn(), left);
    const QList<QTableWidgetSelectionRange> ranges = w.grid()->selectedRanges();
    ASSERT_EQ(ranges.size(), 1);
    ASSERT_EQ(ranges.first().rowCount() * ranges.first().columnCount(), 1);
    ASSERT_TRUE(w.window->PendingChanges());
}

INSTANTIATE_TEST_SUITE_P(TfrmMainEntry, DeleteRemovesTheSelectedBlockTest,
                         ::testing::ValuesIn(DeleteRemovesTheSelectedBlockCases()),
                         test::CaseNameOf<DeleteRemovesTheSelectedBlockCase>);

TEST(TfrmMainEntryTest, EraseAllCodes) {
    EditorWindow w;
    w.append(30, 'q');
    // A selected block must not limit the command: all 30 codes have to go, not only the four
    // selected ones.
    SelectBlock(w.grid(), 1, 1, 2, 2);
    QTest::mouseClick(w.grid()->viewport(), Qt::RightButton, {}, QPoint(20, 10));
    auto* menu = w.find<QMenu>(QStringLiteral("popmenuClearMacro"));
    ASSERT_TRUE(menu->isVisible());
    // Triggering the action directly does not close the open menu, so the test hides it itself.
    w.find<QAction>(QStringLiteral("menuitemEraseMacro"))->trigger();
    menu->hide();
    ASSERT_TRUE(w.codes().empty());
    ASSERT_EQ(w.cursorIndex(), 0);
    ASSERT_EQ(w.find<QLabel>(QStringLiteral("lblBytesUsed"))->text(), QStringLiteral("100"));
    ASSERT_TRUE(w.window->PendingChanges());
}

TEST(TfrmMainEntryTest, DelayButton) {
    EditorWindow w;
    auto* track = w.find<QSlider>(QStringLiteral("TrackBarDelay"));
    auto* delay = w.find<QToolButton>(QStringLiteral("btnDelay"));
    // One step of the track bar is 4 ms: the start position 50 means 200 ms, and the range from 1
    // to 125 covers 4 to 500 ms.
    ASSERT_EQ(track->value(), 50);
    ASSERT_EQ(track->minimum(), 1);
    ASSERT_EQ(track->maximum(), 125);
    ASSERT_EQ(track->toolTip(), QStringLiteral("200ms"));
    ASSERT_EQ(delay->toolTip(), QStringLiteral("3 byte Delay command"));

    Click(delay);
    // The code carries the track bar's position, while the cell shows milliseconds: 50 is stored
    // and 200 is shown. The command takes three bytes, which leaves 97.
    ASSERT_EQ(w.codes(), std::vector<int>{0x1000 + 50});
    ASSERT_EQ(w.cell(0), QStringLiteral("Dly 200"));
    ASSERT_EQ(w.find<QLabel>(QStringLiteral("lblBytesUsed"))->text(), QStringLiteral("97"));
    ASSERT_TRUE(w.grid()->hasFocus());

    // The value beside the track bar says what its hint says, at every position.
    auto* value = w.find<QLabel>(QStringLiteral("lblDelayValue"));
    ASSERT_EQ(value->text(), QStringLiteral("200ms"));
    for (const auto& [position, text] :
         {std::pair{125, "500ms"}, std::pair{51, "204ms"}, std::pair{1, "4ms"}}) {
        track->setValue(position);
        EXPECT_EQ(track->toolTip(), QLatin1String(text));
        EXPECT_EQ(value->text(), QLatin1String(text));
    }
    // The keyboard moves the track bar as the mouse does.
    track->setFocus();
    // The loop above ended at position 1, so one step to the right gives 2, or 8 ms.
    QTest::keyClick(track, Qt::Key_Right);
    EXPECT_EQ(value->text(), QStringLiteral("8ms"));
    track->setValue(1);
    Click(delay);
    // The second delay lands in cell 1 because the cursor moved past the first one when it was
    // entered.
    ASSERT_EQ(w.cell(1), QStringLiteral("Dly 4"));
}

struct LedMenusCase {
    const char* name;
    int led;
    QString item;
    QString caption;
    int code;
    QString shown;
};

// For each LED the codes run off, on, flash, but the groups do not follow the LED numbers: LED3
// starts at 0x4005, LED1 at 0x4008 and LED2 at 0x400B. A code computed from the LED number alone
// would therefore be wrong.
std::vector<LedMenusCase> LedMenusCases() {
    return {
        {"LED1 off", 1, "mnuLED1Off", "Insert LED1 OFF Code", 0x4008, "Led1 Off"},
        {"LED1 on", 1, "mnuLED1On", "Insert LED1 ON Code", 0x4009, "Led1 On"},
        {"LED1 flash", 1, "mnuLED1Flash", "Insert LED1 Flash Code", 0x400A, "Led1 Flash"},
        {"LED2 off", 2, "mnuLED2Off", "Insert LED2 Off Code", 0x400B, "Led2 Off"},
        {"LED2 on", 2, "mnuLED2On", "Insert LED2 On Code", 0x400C, "Led2 On"},
        {"LED2 flash", 2, "mnuLED2Flash", "Insert LED2 Flash Code", 0x400D, "Led2 Flash"},
        {"LED3 off", 3, "mnuLED3Off", "Insert LED3 Off Code", 0x4005, "Led3 Off"},
        {"LED3 on", 3, "mnuLED3On", "Insert LED3 On Code", 0x4006, "Led3 On"},
        {"LED3 flash", 3, "mnuLED3Flash", "Insert LED3 Flash Code", 0x4007, "Led3 Flash"},
    };
}

class LedMenusTest : public ::testing::TestWithParam<LedMenusCase> {};

TEST_P(LedMenusTest, LedMenus) {
    int led = GetParam().led;
    QString item = GetParam().item;
    QString caption = GetParam().caption;
    int code = GetParam().code;
    QString shown = GetParam().shown;

    EditorWindow w;
    w.window->ChangeGuiLayout(48);
    auto* button = w.find<QToolButton>(QStringLiteral("btnLED%1").arg(led));
    auto* menu = w.find<QMenu>(QStringLiteral("popmenuLED%1").arg(led));
    Click(button);
    ASSERT_TRUE(menu->isVisible());
    // Hidden between the two clicks, so that the second check proves the right button opens the
    // menu too.
    menu->hide();
    QTest::mouseClick(button, Qt::RightButton);
    ASSERT_TRUE(menu->isVisible());

    auto* action = w.find<QAction>(item);
    ASSERT_EQ(action->text(), caption);
    action->trigger();
    menu->hide();
    ASSERT_EQ(w.codes(), std::vector<int>{code});
    ASSERT_EQ(w.cell(0), shown);
    ASSERT_EQ(w.find<QLabel>(QStringLiteral("lblBytesUsed"))->text(), QStringLiteral("98"));
}

INSTANTIATE_TEST_SUITE_P(TfrmMainEntry, LedMenusTest, ::testing::ValuesIn(LedMenusCases()),
                         test::CaseNameOf<LedMenusCase>);

// The typed text and the shown text differ where the field drops characters on entry. An error
// text is expected only when Enter refuses a value that the field let in.
struct ManualEntryCase {
    const char* name;
    bool hex;
    QString typed;
    QString shown; // the field's text before Enter
    int code;      // -1: nothing inserted
    QString error;
};

// Two checks work together. The field drops wrong characters and stops at three decimal or two
// hexadecimal digits; the range is checked on Enter. So 256 can be typed but not inserted, while
// two hexadecimal digits never exceed 255. "g1xA" loses g and x and leaves 1A, which is 1 * 16 +
// 10 = 26.
std::vector<ManualEntryCase> ManualEntryCases() {
    return {
        {"decimal 255", false, "255", "255", 255, ""},
        {"decimal 0", false, "0", "0", 0, ""},
        {"decimal 256", false, "256", "256", -1, "Value exceeds 255 (decimal)."},
        {"decimal letters dropped", false, "1a2", "12", 12, ""},
        {"decimal four digits", false, "1234", "123", 123, ""},
        {"hexadecimal F", true, "F", "F", 15, ""},
        {"hexadecimal 0F", true, "0F", "0F", 15, ""},
        {"hexadecimal ff", true, "ff", "FF", 255, ""},
        {"hexadecimal other letters dropped", true, "g1xA", "1A", 26, ""},
        {"hexadecimal three digits", true, "123", "12", 18, ""},
        {"empty field", false, "", "", -1, ""},
    };
}

class ManualEntryTest : public ::testing::TestWithParam<ManualEntryCase> {};

TEST_P(ManualEntryTest, ManualEntry) {
    bool hex = GetParam().hex;
    QString typed = GetParam().typed;
    QString shown = GetParam().shown;
    int code = GetParam().code;
    QString error = GetParam().error;

    EditorWindow w;
    auto* field = w.find<QLineEdit>(QStringLiteral("edManualInput"));
    if (hex)
        Click(w.find<QRadioButton>(QStringLiteral("rbHexadecimal")));
    field->setFocus();
    // The characters arrive one at a time, so a wrong one is dropped alone and those after it
    // still count. Pasting behaves differently, as ManualEntryPaste shows.
    QTest::keyClicks(field, typed);
    ASSERT_EQ(field->text(), shown);
    QTest::keyClick(field, Qt::Key_Return);

    // Enter in an empty field inserts nothing and raises no error, so -1 can go with an empty
    // error text.
    ASSERT_EQ(w.codes(), code < 0 ? std::vector<int>{} : std::vector<int>{code});
    ASSERT_EQ(w.errors(), error.isEmpty() ? QStringList() : QStringList{error});
    // The field empties after an insertion and keeps refused text.
    ASSERT_EQ(field->text(), code < 0 ? shown : QString());
    // Enter leaves the focus in the field.
    ASSERT_TRUE(field->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(TfrmMainEntry, ManualEntryTest, ::testing::ValuesIn(ManualEntryCases()),
                         test::CaseNameOf<ManualEntryCase>);

struct ManualEntryPasteCase {
    const char* name;
    bool hex;
    QString pasted;
    QString shown;
};

// A paste is taken or refused as a whole: "1a" leaves the field empty, where typing would keep the
// 1. The cut comes first, so "1FF" becomes "1F" and passes. "0x" is short enough to stay uncut,
// and its x then spoils it.
std::vector<ManualEntryPasteCase> ManualEntryPasteCases() {
    return {
        {"decimal digits", false, "200", "200"},
        {"decimal with letters", false, "1a", ""},
        // Pasted text is cut to the field's length, then checked.
        {"decimal cut to three digits", false, "1000", "100"},
        {"decimal with blank", false, " 12", ""},
        {"hexadecimal", true, "ab", "AB"},
        {"hexadecimal cut to one byte", true, "1FF", "1F"},
        {"hexadecimal with other letters", true, "g1", ""},
        {"hexadecimal prefix", true, "0x", ""},
    };
}

class ManualEntryPasteTest : public ::testing::TestWithParam<ManualEntryPasteCase> {};

TEST_P(ManualEntryPasteTest, ManualEntryPaste) {
    bool hex = GetParam().hex;
    QString pasted = GetParam().pasted;
    QString shown = GetParam().shown;

    EditorWindow w;
    auto* field = w.find<QLineEdit>(QStringLiteral("edManualInput"));
    if (hex)
        Click(w.find<QRadioButton>(QStringLiteral("rbHexadecimal")));
    QApplication::clipboard()->setText(pasted);
    field->setFocus();
    // The field of a new window is empty, so empty text afterwards means that the paste was
    // refused.
    field->paste();
    ASSERT_EQ(field->text(), shown);
}

INSTANTIATE_TEST_SUITE_P(TfrmMainEntry, ManualEntryPasteTest,
                         ::testing::ValuesIn(ManualEntryPasteCases()),
                         test::CaseNameOf<ManualEntryPasteCase>);

TEST(TfrmMainEntryTest, ManualEntryButtonAndBases) {
    EditorWindow w;
    auto* field = w.find<QLineEdit>(QStringLiteral("edManualInput"));
    auto* insert = w.find<QToolButton>(QStringLiteral("spdbtnInsert"));
    auto* decimal = w.find<QRadioButton>(QStringLiteral("rbDecimal"));
    auto* hex = w.find<QRadioButton>(QStringLiteral("rbHexadecimal"));
    ASSERT_TRUE(decimal->isChecked());
    ASSERT_EQ(field->maxLength(), 3);

    // An empty field: the button does nothing.
    field->setFocus();
    Click(insert);
    ASSERT_TRUE(w.codes().empty());
    ASSERT_TRUE(field->hasFocus());

    QTest::keyClicks(field, QStringLiteral("7"));
    Click(insert);
    ASSERT_EQ(w.codes(), std::vector<int>{7});
    // The button hands the focus to the grid after an insertion, whereas Enter in the field keeps
    // it there. With an empty field, as above, the button leaves the focus alone.
    ASSERT_TRUE(w.grid()->hasFocus());

    // Switching the base empties the field and sets its limit.
    QTest::keyClicks(field, QStringLiteral("12"));
    Click(hex);
    ASSERT_TRUE(!decimal->isChecked());
    ASSERT_EQ(field->text(), QString());
    ASSERT_EQ(field->maxLength(), 2);
    // Text that is no decimal number, so the switch back must not carry it over. The field is
    // emptied in both directions, and the limit returns to three digits.
    QTest::keyClicks(field, QStringLiteral("1f"));
    Click(decimal);
    ASSERT_TRUE(!hex->isChecked());
    ASSERT_EQ(field->text(), QString());
    ASSERT_EQ(field->maxLength(), 3);
}

} // namespace

} // namespace tarvo::editor
