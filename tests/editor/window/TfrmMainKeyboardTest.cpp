// The main window from the keyboard alone: modifier keys whose release goes
// elsewhere, leaving the grid, the window's shortcuts and the key menu.
#include "tests/editor/window/EditorWindowFixture.h"
#include "tests/editor/window/KeyboardInput.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using tarvo::test::EditorWindow;
using tarvo::test::FocusName;
using tarvo::test::SendToFocus;
using tarvo::test::TypeLetters;

namespace tarvo::editor {

namespace {

std::vector<int> CodesOf(const char* text) {
    return std::vector<int>(text, text + std::char_traits<char>::length(text));
}

// Shift+Tab back from the grid to the keypad keys, an arrow to another key,
// Space to choose it, and typing: the Shift that went down in the grid came
// up elsewhere and must not turn the first letter into a capital.
TEST(TfrmMainKeyboardTest, ShiftTabToAKeyThenTyping) {
    EditorWindow w;
    ASSERT_EQ(FocusName(), QStringLiteral("Grid"));
    SendToFocus(QTest::Press, Qt::Key_Shift, Qt::NoModifier);
    while (!FocusName().startsWith(QStringLiteral("Key"))) {
        SendToFocus(QTest::Press, Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_NE(FocusName(), QStringLiteral("Grid")) << "the keypad keys are not before the grid";
    }
    SendToFocus(QTest::Release, Qt::Key_Shift, Qt::ShiftModifier);
    QWidget* reached = QApplication::focusWidget();
    SendToFocus(QTest::Click, Qt::Key_Left, Qt::NoModifier);
    QWidget* chosen = QApplication::focusWidget();
    ASSERT_NE(chosen, reached);
    SendToFocus(QTest::Click, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    ASSERT_TRUE(static_cast<QToolButton*>(chosen)->isChecked());
    ASSERT_EQ(FocusName(), QStringLiteral("Grid"));

    TypeLetters("abc");
    EXPECT_EQ(w.codes(), CodesOf("abc"));
    EXPECT_EQ(int(w.window->GetModifiers()), 0);
}

TEST(TfrmMainKeyboardTest, ShiftReleasedElsewhereLeavesNoFlag) {
    struct Case {
        const char* name;
        std::function<void(EditorWindow&)> takeKeyboard;
        std::function<void(EditorWindow&)> giveBack;
    };
    QWidget other;
    const Case cases[] = {
        {"another control",
         [](EditorWindow& w) {
             w.find<QLineEdit>(QStringLiteral("EditName"))->setFocus(Qt::MouseFocusReason);
         },
         [](EditorWindow& w) { w.grid()->setFocus(Qt::MouseFocusReason); }},
        {"another window",
         [&other](EditorWindow&) {
             other.show();
             QApplication::setActiveWindow(&other);
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
         },
         [&other](EditorWindow& w) {
             other.hide();
             QApplication::setActiveWindow(w.window.get());
             ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow w;
        // A modifier button's latch is the user's choice and stays.
        QTest::mouseClick(w.find<QToolButton>(QStringLiteral("btnLCtrl")), Qt::LeftButton);
        SendToFocus(QTest::Press, Qt::Key_Shift, Qt::NoModifier);
        ASSERT_EQ(int(w.window->GetModifiers()), int(kLatchLCtrl | kLatchLShift));
        c.takeKeyboard(w);
        SendToFocus(QTest::Release, Qt::Key_Shift, Qt::ShiftModifier);
        EXPECT_EQ(int(w.window->GetModifiers()), int(kLatchLCtrl));
        c.giveBack(w);
        ASSERT_EQ(FocusName(), QStringLiteral("Grid"));
        TypeLetters("ab");
        EXPECT_EQ(w.codes(), (std::vector<int>{1, 'b'}));
    }
}

// The control Tab (forward) or Shift+Tab reaches from `from`.
QWidget* NeighbourInFocusChain(QWidget* from, bool forward) {
    QWidget* widget = from;
    do {
        widget = forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
    } while (widget != from && !(widget->isVisible() && widget->isEnabled() &&
                                 (widget->focusPolicy() & Qt::TabFocus) != 0));
    return widget;
}

// Tab and Shift+Tab move between the cells; Ctrl with them leaves the grid,
// wherever its cursor is.
TEST(TfrmMainKeyboardTest, CtrlTabLeavesTheGrid) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool forward;
    };
    const Case cases[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, true},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Ctrl+Shift+Tab as Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow w;
        QTableWidget* grid = w.grid();
        grid->setCurrentCell(1, 3);
        ASSERT_EQ(FocusName(), QStringLiteral("Grid"));
        SendToFocus(QTest::Click, Qt::Key_Tab, Qt::NoModifier);
        EXPECT_EQ(FocusName(), QStringLiteral("Grid"));
        EXPECT_EQ(w.cursorIndex(), 11);

        QWidget* expected = NeighbourInFocusChain(grid, c.forward);
        ASSERT_NE(expected, grid);
        SendToFocus(QTest::Click, c.key, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), expected) << FocusName().toStdString();
        EXPECT_EQ(w.cursorIndex(), 11);
        EXPECT_TRUE(w.codes().empty());
    }
}

// The tool buttons' keys reach the buttons' commands wherever the focus is;
// with nothing to save, the Save key does nothing, as its button does.
TEST(TfrmMainKeyboardTest, ToolButtonKeys) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* focus;
        bool edited;
        // What the command showed: the question about unsaved changes, the
        // file dialogs (true for a Save dialog) and the documents opened.
        int questions;
        std::vector<bool> dialogs;
        int documents;
    };
    const Case cases[] = {
        {"Ctrl+N asks about the changes", Qt::Key_N, Qt::ControlModifier, "Grid", true, 1, {}, 0},
        {"Ctrl+O", Qt::Key_O, Qt::ControlModifier, "Grid", false, 0, {false}, 0},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, "Grid", true, 0, {true}, 0},
        {"Ctrl+S in the name field",
         Qt::Key_S,
         Qt::ControlModifier,
         "EditName",
         true,
         0,
         {true},
         0},
        {"Ctrl+S with nothing to save", Qt::Key_S, Qt::ControlModifier, "Grid", false, 0, {}, 0},
        {"Ctrl+Shift+S",
         Qt::Key_S,
         Qt::ControlModifier | Qt::ShiftModifier,
         "Grid",
         false,
         0,
         {true},
         0},
        {"F1", Qt::Key_F1, Qt::NoModifier, "Grid", false, 0, {}, 1},
        {"F1 in the manual field", Qt::Key_F1, Qt::NoModifier, "edManualInput", false, 0, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow w;
        const std::string manual = w.programFolder() + "/Help/KeywrightTarvo.pdf";
        std::filesystem::create_directories(std::filesystem::path(manual).parent_path());
        test::writeBytes(manual, "%PDF-1.4\n");
        if (c.edited)
            TypeLetters("xy");
        w.find<QWidget>(QLatin1String(c.focus))->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(FocusName(), QLatin1String(c.focus));

        SendToFocus(QTest::Click, c.key, c.modifiers);

        EXPECT_EQ(w.questions().size(), c.questions);
        std::vector<bool> dialogs;
        for (const test::ScriptedFileDialogs::Shown& shown : w.chooser->shown)
            dialogs.push_back(shown.save);
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(w.opener->documents.size(), c.documents);
        if (c.documents > 0) {
            EXPECT_EQ(w.opener->documents.front(), QString::fromStdString(manual));
        }
        // The keys type nothing.
        EXPECT_EQ(w.codes(), c.edited ? CodesOf("xy") : std::vector<int>{});
    }
}

// The Menu key and Shift+F10 on a keypad key open its key menu at the key,
// as a right-click on it does; other keys and the grid open nothing.
TEST(TfrmMainKeyboardTest, KeyMenuFromTheKeyboard) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool onKey; // the focus on keypad key 10, else in the grid
        bool opens;
    };
    const Case cases[] = {
        {"Menu", Qt::Key_Menu, Qt::NoModifier, true, true},
        {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier, true, true},
        {"F10 alone", Qt::Key_F10, Qt::NoModifier, true, false},
        {"Ctrl+Shift+F10", Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier, true, false},
        {"Menu in the grid", Qt::Key_Menu, Qt::NoModifier, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow w;
        auto* menu = w.find<QMenu>(QStringLiteral("popmenuKeyType"));
        QToolButton* key = w.keyButton(10);
        if (c.onKey)
            key->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(key->isChecked());

        SendToFocus(QTest::Click, c.key, c.modifiers);

        EXPECT_EQ(menu->isVisible(), c.opens);
        EXPECT_EQ(key->isChecked(), c.opens);
        if (c.opens) {
            EXPECT_EQ(menu->pos(), key->mapToGlobal(key->rect().center()));
            menu->hide();
        }
    }
}

// The platform's own menu request from the keyboard opens the menu too.
TEST(TfrmMainKeyboardTest, KeyMenuFromAMenuRequest) {
    EditorWindow w;
    auto* menu = w.find<QMenu>(QStringLiteral("popmenuKeyType"));
    QToolButton* key = w.keyButton(5);
    key->setFocus(Qt::TabFocusReason);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1),
                              key->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(key, &request);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(key->isChecked());
    EXPECT_EQ(menu->pos(), key->mapToGlobal(key->rect().center()));
    menu->hide();
}

} // namespace

} // namespace tarvo::editor
