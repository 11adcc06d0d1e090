// The keypad keys from the keyboard: the arrows move the focus over them in
// the picture's arrangement, Space and Enter select the focused key, and the
// focused key shows a mark; the entry area's buttons work with Space and
// Enter too.
#include "editor/window/KeyButton.h"
#include "editor/window/logic/EntryCommands.h"
#include "tests/editor/window/EditorWindowFixture.h"
#include "tests/editor/window/KeyboardInput.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using tarvo::test::EditorWindow;
using tarvo::test::FocusName;
using tarvo::test::PressKey;
using tarvo::test::TabAway;

namespace tarvo::editor {

namespace {

QString KeyName(int number) {
    return QStringLiteral("Key%1").arg(number, 3, 10, QLatin1Char('0'));
}

// Shows `layout` (the window starts with the 24-key layout).
void UseLayout(EditorWindow& w, int layout) {
    QTest::mouseClick(w.tool(layout == 48 ? "spbtn48Keys" : "spbtn24Keys"), Qt::LeftButton);
    ASSERT_EQ(w.window->GuiKeyLayout(), layout);
}

// Tab from the layout chooser into the keypad.
void TabIntoKeypad(EditorWindow& w) {
    w.tool(w.window->GuiKeyLayout() == 48 ? "spbtn48Keys" : "spbtn24Keys")
        ->setFocus(Qt::TabFocusReason);
    TabAway(true);
}

struct ArrowCase {
    const char* name;
    int layout;
    std::vector<Qt::Key> arrows;
    QString reached; // the key button that has the focus then
};

// The arrows, alone or with Shift, move the focus only: the selected key and
// the macro stay; the keypad stays one Tab stop, now at the key the arrows
// reached.
TEST(TfrmMainArrowKeysTest, ArrowsMoveOverTheKeys) {
    const ArrowCase cases[] = {
        {"48: right", 48, {Qt::Key_Right}, KeyName(2)},
        {"48: down", 48, {Qt::Key_Down}, KeyName(9)},
        {"48: down and right", 48, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right}, KeyName(11)},
        {"48: round to a row's end and on",
         48,
         {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right},
         KeyName(41)},
        {"48: left from key 1", 48, {Qt::Key_Left}, KeyName(48)},
        {"48: up from key 1", 48, {Qt::Key_Up}, KeyName(41)},
        {"48: up and back down", 48, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, KeyName(9)},
        // The 24-key layout shows the left four columns: key 5 is the first
        // key of the second row, button Key009.
        {"24: right to a row's end and on",
         24,
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right},
         KeyName(9)},
        {"24: left from key 1", 24, {Qt::Key_Left}, KeyName(44)},
        {"24: down", 24, {Qt::Key_Down, Qt::Key_Right}, KeyName(10)},
    };
    for (const ArrowCase& c : cases) {
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(modifiers == Qt::NoModifier ? "alone" : "with Shift");
            EditorWindow w;
            ASSERT_NO_FATAL_FAILURE(UseLayout(w, c.layout));
            TabIntoKeypad(w);
            ASSERT_EQ(FocusName(), KeyName(1));
            for (const Qt::Key arrow : c.arrows)
                PressKey(arrow, modifiers);
            EXPECT_EQ(FocusName(), c.reached);
            EXPECT_TRUE(w.keyButton(1)->isChecked());
            EXPECT_EQ(int(w.keypad().Key()), 0);
            EXPECT_TRUE(w.codes().empty());

            // Tab leaves the keypad from there, Shift+Tab comes back to it.
            TabAway(true);
            EXPECT_EQ(FocusName(), QStringLiteral("TabControlLevel"));
            TabAway(false);
            EXPECT_EQ(FocusName(), c.reached);
        }
    }
}

// Space and Enter on the focused key select it as a click does: its button
// is down, the header names it and the grid has the focus; the keypad's Tab
// stop is the selected key. Modified keys select nothing.
TEST(TfrmMainArrowKeysTest, SpaceAndEnterSelectTheFocusedKey) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool selects;
    };
    const Case cases[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"numeric pad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow w;
        ASSERT_NO_FATAL_FAILURE(UseLayout(w, 48));
        TabIntoKeypad(w);
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Right);
        ASSERT_EQ(FocusName(), KeyName(10));
        PressKey(c.key, c.modifiers);
        EXPECT_EQ(w.keyButton(10)->isChecked(), c.selects);
        EXPECT_EQ(int(w.keypad().Key()), c.selects ? 9 : 0);
        EXPECT_EQ(FocusName(), c.selects ? QStringLiteral("Grid") : KeyName(10));
        EXPECT_TRUE(w.codes().empty());
        if (!c.selects)
            continue;
        EXPECT_EQ(w.find<QLabel>(QStringLiteral("lblMacroHeader"))->text(),
                  QStringLiteral("Macro for Key 10, Level 1"));
        // Back from the grid, Shift+Tab reaches the selected key.
        for (int i = 0; i < 4 && !FocusName().startsWith(QLatin1String("Key")); ++i)
            TabAway(false);
        EXPECT_EQ(FocusName(), KeyName(10));
    }
}

// A key the arrows reached in the 48-key layout and the 24-key layout hides:
// the keypad's Tab stop goes back to the selected key, never to a hidden one.
TEST(TfrmMainArrowKeysTest, NoTabStopOnAHiddenKey) {
    EditorWindow w;
    ASSERT_NO_FATAL_FAILURE(UseLayout(w, 48));
    TabIntoKeypad(w);
    PressKey(Qt::Key_Left);
    ASSERT_EQ(FocusName(), KeyName(48));
    QTest::mouseClick(w.tool("spbtn24Keys"), Qt::LeftButton);
    TabIntoKeypad(w);
    EXPECT_EQ(FocusName(), KeyName(1));
    // One Tab stop, but every shown key takes the focus.
    for (int number = 1; number <= 48; number += (number % 8 == 4) ? 5 : 1) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(w.keyButton(number))->state().focusable);
    }
}

QColor PixelOf(QWidget* widget, QPoint pixel) {
    return widget->grab().toImage().pixelColor(pixel);
}

// The focused key shows a frame in the palette's highlight colour; the
// others do not, the selected key neither while the focus is elsewhere.
TEST(TfrmMainArrowKeysTest, TheFocusedKeyShowsAMark) {
    EditorWindow w;
    const QPoint pixel = KeyButton::MarkPixel(KeyButton::Mark::Focus);
    QPalette palette = w.window->palette();
    palette.setColor(QPalette::Highlight, QColor(200, 0, 160));
    w.window->setPalette(palette);
    TabIntoKeypad(w);
    PressKey(Qt::Key_Right);
    ASSERT_EQ(FocusName(), KeyName(2));
    EXPECT_EQ(PixelOf(w.keyButton(2), pixel), QColor(200, 0, 160));
    EXPECT_NE(PixelOf(w.keyButton(1), pixel), QColor(200, 0, 160));
    EXPECT_NE(PixelOf(w.keyButton(3), pixel), QColor(200, 0, 160));
    PressKey(Qt::Key_Space);
    ASSERT_EQ(FocusName(), QStringLiteral("Grid"));
    EXPECT_NE(PixelOf(w.keyButton(2), pixel), QColor(200, 0, 160));
}

// The entry area's buttons from the keyboard: Space or Enter on a focused
// button acts as its click.
TEST(TfrmMainArrowKeysTest, EntryButtonsWorkWithSpaceAndEnter) {
    struct Case {
        const char* name;
        std::function<void(EditorWindow&)> act;
        std::vector<int> codes;
        const char* focusAfter;
    };
    const auto onKey = [](const char* name, Qt::Key key) {
        return [name, key](EditorWindow& w) {
            w.find<QWidget>(QLatin1String(name))->setFocus(Qt::TabFocusReason);
            PressKey(key);
        };
    };
    const Case cases[] = {
        {"on-screen key with Space", onKey("PcKey030", Qt::Key_Space), {'a'}, "Grid"},
        {"on-screen key with Enter", onKey("PcKey030", Qt::Key_Return), {'a'}, "Grid"},
        {"on-screen Shift, then a key",
         [](EditorWindow& w) {
             w.find<QWidget>(QStringLiteral("btnLShift"))->setFocus(Qt::TabFocusReason);
             PressKey(Qt::Key_Space);
             ASSERT_EQ(FocusName(), QStringLiteral("btnLShift"));
             for (int i = 0; i < 3; ++i)
                 TabAway(true);
             ASSERT_EQ(FocusName(), QStringLiteral("PcKey046"));
             PressKey(Qt::Key_Return);
         },
         {'C'},
         "Grid"},
        {"delay with Enter", onKey("btnDelay", Qt::Key_Return), {kDelayCommandBase + 50}, "Grid"},
        {"delay after the slider moved",
         [](EditorWindow& w) {
             w.find<QWidget>(QStringLiteral("TrackBarDelay"))->setFocus(Qt::TabFocusReason);
             PressKey(Qt::Key_Right);
             PressKey(Qt::Key_Right);
             TabAway(false);
             ASSERT_EQ(FocusName(), QStringLiteral("btnDelay"));
             PressKey(Qt::Key_Space);
         },
         {kDelayCommandBase + 52},
         "Grid"},
        {"manual byte and Insert",
         [](EditorWindow& w) {
             w.find<QWidget>(QStringLiteral("edManualInput"))->setFocus(Qt::TabFocusReason);
             for (int i = 0; i < 2; ++i)
                 test::SendToFocus(QTest::Click, Qt::Key_6, Qt::NoModifier, QStringLiteral("6"));
             TabAway(true);
             ASSERT_EQ(FocusName(), QStringLiteral("spdbtnInsert"));
             PressKey(Qt::Key_Space);
         },
         {66},
         "Grid"},
        {"LED1 menu with Enter",
         [](EditorWindow& w) {
             QToolButton* led = w.find<QToolButton>(QStringLiteral("btnLED1"));
             led->setFocus(Qt::TabFocusReason);
             PressKey(Qt::Key_Return);
             auto* menu = w.find<QMenu>(QStringLiteral("popmenuLED1"));
             ASSERT_TRUE(menu->isVisible());
             // Beside the button, wherever the mouse pointer is.
             EXPECT_EQ(menu->pos(), led->mapToGlobal(QPoint(led->width() + 5, 0)));
             PressKey(Qt::Key_Down);
             PressKey(Qt::Key_Down);
             PressKey(Qt::Key_Return);
             EXPECT_FALSE(menu->isVisible());
         },
         {kLedCommandBase + 9},
         "btnLED1"},
        {"LED3 menu with Space",
         [](EditorWindow& w) {
             w.find<QWidget>(QStringLiteral("btnLED3"))->setFocus(Qt::TabFocusReason);
             PressKey(Qt::Key_Space);
             ASSERT_TRUE(w.find<QMenu>(QStringLiteral("popmenuLED3"))->isVisible());
             PressKey(Qt::Key_Down);
             PressKey(Qt::Key_Return);
         },
         {kLedCommandBase + 5},
         "btnLED3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow w;
        ASSERT_NO_FATAL_FAILURE(UseLayout(w, 48));
        c.act(w);
        EXPECT_EQ(w.codes(), c.codes);
        EXPECT_EQ(FocusName(), QLatin1String(c.focusAfter));
    }
}

} // namespace

} // namespace tarvo::editor
