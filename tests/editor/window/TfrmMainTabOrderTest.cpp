// The main window from the keyboard alone: the order Tab takes through the
// controls, the arrow keys over the keypad keys with their focus mark, and
// the window's buttons worked with Space and Enter.
#include "editor/window/KeyButton.h"
#include "editor/window/logic/PcKeyboardLayout.h"
#include "tests/editor/window/EditorWindowFixture.h"
#include "tests/editor/window/KeyboardInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using tarvo::test::EditorWindow;
using tarvo::test::FocusName;
using tarvo::test::PressKey;
using tarvo::test::TabAway;
using tarvo::test::TypeLetters;

namespace tarvo::editor {

namespace {

// The controls Tab (or Shift+Tab) reaches from the focus, in order, until it
// comes back round; the start comes first.
std::vector<QWidget*> TabWalk(bool forward) {
    std::vector<QWidget*> reached{QApplication::focusWidget()};
    for (int presses = 0; presses < 400; ++presses) {
        TabAway(forward);
        QWidget* focus = QApplication::focusWidget();
        if (focus == reached.front())
            return reached;
        reached.push_back(focus);
    }
    ADD_FAILURE() << "Tab never came back to where it started";
    return reached;
}

QStringList NamesOf(const std::vector<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* widget : widgets)
        names << (widget == nullptr ? QStringLiteral("(none)") : widget->objectName());
    return names;
}

std::string Joined(const QStringList& names) {
    return names.join(QLatin1Char(' ')).toStdString();
}

bool IsOnScreenKey(const QWidget* widget) {
    return widget != nullptr && widget->property("tag").isValid() &&
           widget->objectName() != QLatin1String("btnDelay") &&
           !widget->objectName().startsWith(QLatin1String("Key"));
}

// Tab from the first tool bar button meets every control in reading order:
// the tool bar, the layout chooser (one stop, the layout shown) and the keypad
// (one stop, the selected key), the level tabs, the header's fields and the grid (left with
// Ctrl+Tab), then the entry area's LEDs, delay button and slider, the
// on-screen keys row by row, and manual entry. Shift+Tab goes the same way
// back. In the 24-key layout LED2 and LED3 are disabled and left out.
TEST(TfrmMainTabOrderTest, TabReachesEveryControlInReadingOrder) {
    for (const int layout : {48, 24}) {
        SCOPED_TRACE(layout);
        EditorWindow w;
        QTest::mouseClick(w.tool(layout == 48 ? "spbtn48Keys" : "spbtn24Keys"), Qt::LeftButton);
        ASSERT_EQ(w.window->GuiKeyLayout(), layout);
        // Something to save, so that Save is enabled.
        w.grid()->setFocus(Qt::OtherFocusReason);
        TypeLetters("x");
        w.tool("ToolBtnNew")->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(FocusName(), QStringLiteral("ToolBtnNew"));

        const std::vector<QWidget*> forward = TabWalk(true);
        QStringList upper = NamesOf(forward);
        const QStringList expectedUpper = {QStringLiteral("ToolBtnNew"),
                                           QStringLiteral("ToolBtnOpen"),
                                           QStringLiteral("ToolBtnSave"),
                                           QStringLiteral("ToolBtnSaveAs"),
                                           QStringLiteral("ToolBtnParameters"),
                                           QStringLiteral("btnLinkpick"),
                                           QStringLiteral("ToolBtnDownload"),
                                           QStringLiteral("ToolButtonTest"),
                                           QStringLiteral("ToolBtnHelp"),
                                           QStringLiteral("ToolButtonKeyLabels"),
                                           layout == 48 ? QStringLiteral("spbtn48Keys")
                                                        : QStringLiteral("spbtn24Keys"),
                                           QStringLiteral("Key001"),
                                           QStringLiteral("TabControlLevel"),
                                           QStringLiteral("EditName"),
                                           QStringLiteral("chkboxAutoRepeat"),
                                           QStringLiteral("Grid"),
                                           QStringLiteral("btnLED1")};
        QStringList expectedEntry;
        if (layout == 48)
            expectedEntry << QStringLiteral("btnLED2") << QStringLiteral("btnLED3");
        expectedEntry << QStringLiteral("btnDelay") << QStringLiteral("TrackBarDelay");
        const QStringList expectedManual = {QStringLiteral("edManualInput"),
                                            QStringLiteral("spdbtnInsert"),
                                            QStringLiteral("rbDecimal")};
        const qsizetype keyboardStart = expectedUpper.size() + expectedEntry.size();
        const auto keyCount = static_cast<qsizetype>(OnScreenKeyboard().size());
        ASSERT_EQ(upper.size(), keyboardStart + keyCount + expectedManual.size()) << Joined(upper);
        EXPECT_EQ(upper.mid(0, expectedUpper.size()), expectedUpper) << Joined(upper);
        EXPECT_EQ(upper.mid(expectedUpper.size(), expectedEntry.size()), expectedEntry)
            << Joined(upper);
        EXPECT_EQ(upper.mid(keyboardStart + keyCount), expectedManual) << Joined(upper);

        // The on-screen keys: every one once, row by row, left to right.
        const std::vector<QWidget*> keys(forward.begin() + keyboardStart,
                                         forward.begin() + keyboardStart + keyCount);
        EXPECT_EQ(std::set<QWidget*>(keys.begin(), keys.end()).size(), keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ASSERT_TRUE(IsOnScreenKey(keys[i])) << keys[i]->objectName().toStdString();
            if (i > 0) {
                const QPoint before = keys[i - 1]->pos();
                const QPoint here = keys[i]->pos();
                EXPECT_TRUE(before.y() < here.y() ||
                            (before.y() == here.y() && before.x() < here.x()))
                    << keys[i - 1]->objectName().toStdString() << " before "
                    << keys[i]->objectName().toStdString();
            }
        }

        // Shift+Tab: the same stops backwards.
        std::vector<QWidget*> backward = TabWalk(false);
        std::reverse(backward.begin() + 1, backward.end());
        EXPECT_EQ(NamesOf(backward), NamesOf(forward));
        EXPECT_EQ(w.codes(), std::vector<int>{'x'});
    }
}

// The tool bar's buttons and the layout chooser take the focus from Tab, not
// from a click: a click on one leaves the focus in the grid, where typing goes.
TEST(TfrmMainTabOrderTest, AClickOnAButtonLeavesTheFocus) {
    for (const char* name : {"ToolButtonTest", "spbtn24Keys", "spbtn48Keys"}) {
        SCOPED_TRACE(name);
        EditorWindow w;
        ASSERT_EQ(FocusName(), QStringLiteral("Grid"));
        QTest::mouseClick(w.tool(name), Qt::LeftButton);
        EXPECT_EQ(FocusName(), QStringLiteral("Grid"));
    }
}

// The layout chooser from the keyboard: the arrows choose the other layout
// and keep the focus on the chooser, which stays one Tab stop.
TEST(TfrmMainTabOrderTest, ArrowsChooseTheLayout) {
    EditorWindow w;
    ASSERT_EQ(w.window->GuiKeyLayout(), 24);
    w.tool("ToolButtonKeyLabels")->setFocus(Qt::TabFocusReason);
    TabAway(true);
    ASSERT_EQ(FocusName(), QStringLiteral("spbtn24Keys"));
    PressKey(Qt::Key_Right);
    EXPECT_EQ(w.window->GuiKeyLayout(), 48);
    EXPECT_EQ(FocusName(), QStringLiteral("spbtn48Keys"));
    EXPECT_TRUE(w.keyButton(8)->isVisible());
    TabAway(true);
    EXPECT_EQ(FocusName(), QStringLiteral("Key001"));
    TabAway(false);
    EXPECT_EQ(FocusName(), QStringLiteral("spbtn48Keys"));
    PressKey(Qt::Key_Left);
    EXPECT_EQ(w.window->GuiKeyLayout(), 24);
    EXPECT_EQ(FocusName(), QStringLiteral("spbtn24Keys"));
    TabAway(false);
    EXPECT_EQ(FocusName(), QStringLiteral("ToolButtonKeyLabels"));
}

} // namespace

} // namespace tarvo::editor
