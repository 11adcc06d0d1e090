// The window's controls as a screen reader finds them: each named by what it
// is or holds, with the role and value the accessibility interface reports.
#include "tests/editor/window/EditorWindowFixture.h"

#include <QAccessible>
#include <QLineEdit>
#include <QSlider>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using tarvo::test::EditorWindow;

namespace tarvo::editor {

namespace {
// Its own names: the window's test sources are compiled as one unit.
namespace accessible {

QAccessibleInterface* Accessible(const EditorWindow& w, const QString& name) {
    return QAccessible::queryAccessibleInterface(w.find<QWidget>(name));
}

void Show48Keys(const EditorWindow& w) {
    QTest::mouseClick(w.tool("spbtn48Keys"), Qt::LeftButton);
    ASSERT_EQ(w.window->GuiKeyLayout(), 48);
}

struct ControlCase {
    const char* objectName;
    const char* name;
    QAccessible::Role role;
    const char* description; // empty when not checked
};

// In the 48-key layout key 5 holds "abc" named "Copy" on Level 1 and is
// selected; the delay slider stands at its start.
TEST(TfrmMainAccessible, ControlsCarryNamesRolesAndValues) {
    EditorWindow w;
    Show48Keys(w);
    QTest::mouseClick(w.keyButton(5), Qt::LeftButton);
    QTest::keyClicks(w.grid(), QStringLiteral("abc"));
    QTest::keyClicks(w.find<QLineEdit>(QStringLiteral("EditName")), QStringLiteral("Copy"));

    // A keypad key is a checkable button: checked is selected.
    const QAccessible::Role keyRole = QAccessible::CheckBox;
    const ControlCase cases[] = {
        {"Key005", "Key 5: Copy, 3 codes; Level 2 empty", keyRole, ""},
        {"Key001", "Key 1: empty; Level 2 empty", keyRole, ""},
        {"Gauge1", "Bytes available for this macro", QAccessible::ProgressBar,
         "97 of 100 bytes available"},
        {"EditName", "Name:", QAccessible::EditableText, ""},
        {"edManualInput", "Enter data manually", QAccessible::EditableText, ""},
        {"Grid", "Macro for Key 5, Level 1", QAccessible::Table, ""},
        {"TrackBarDelay", "Delay", QAccessible::Slider, "200 milliseconds"},
        {"PcKey057", "Space", QAccessible::Button, ""},
        {"PcKey002", "1 (!)", QAccessible::Button, ""},
        {"PcKey071", "Keypad 7", QAccessible::Button, ""},
        {"PcKey028", "Enter", QAccessible::Button, ""},
        {"PcKey014", "Backspace", QAccessible::Button, ""},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.objectName);
        QAccessibleInterface* control = Accessible(w, QLatin1String(c.objectName));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(control->role(), c.role);
        if (*c.description != '\0') {
            EXPECT_EQ(control->text(QAccessible::Description).toStdString(), c.description);
        }
    }
    // The selected key is the checked one.
    EXPECT_TRUE(Accessible(w, QStringLiteral("Key005"))->state().checked);
    EXPECT_FALSE(Accessible(w, QStringLiteral("Key001"))->state().checked);
    EXPECT_EQ(Accessible(w, QStringLiteral("Gauge1"))->valueInterface()->currentValue().toInt(), 3);
}

TEST(TfrmMainAccessible, NamesFollowTheSelectedKeyAndLevel) {
    EditorWindow w;
    Show48Keys(w);
    QTest::mouseClick(w.keyButton(12), Qt::LeftButton);
    w.find<QTabBar>(QStringLiteral("TabControlLevel"))->setCurrentIndex(1);
    EXPECT_EQ(w.grid()->accessibleName(), QStringLiteral("Macro for Key 12, Level 2"));
    QTest::keyClicks(w.grid(), QStringLiteral("x"));
    EXPECT_EQ(w.keyButton(12)->accessibleName(), QStringLiteral("Key 12: empty; Level 2 1 code"));
    auto* slider = w.find<QSlider>(QStringLiteral("TrackBarDelay"));
    slider->setValue(1);
    EXPECT_EQ(slider->accessibleDescription(), QStringLiteral("4 milliseconds"));
}

// In the 24-key layout the buttons of the four right columns lie outside the
// panel: neither tabbing nor a screen reader may reach them.
TEST(TfrmMainAccessible, KeysOutsideTheSmallLayoutAreOutOfReach) {
    EditorWindow w;
    QTest::mouseClick(w.tool("spbtn24Keys"), Qt::LeftButton);
    ASSERT_EQ(w.window->GuiKeyLayout(), 24);
    for (int number = 1; number <= 48; ++number) {
        const bool inLayout = (number - 1) % 8 < 4;
        QToolButton* button = w.keyButton(number);
        SCOPED_TRACE(number);
        EXPECT_EQ(button->isVisible(), inLayout);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->state().invisible, !inLayout);
    }
    // Walking the whole focus chain meets only the keys of the layout.
    QWidget* start = w.window.get();
    for (QWidget* next = start->nextInFocusChain(); next != start;
         next = next->nextInFocusChain()) {
        if (next->objectName().startsWith(QLatin1String("Key0")) && next->isVisibleTo(start) &&
            (next->focusPolicy() & Qt::TabFocus)) {
            EXPECT_LT((next->objectName().mid(3).toInt() - 1) % 8, 4)
                << next->objectName().toStdString();
        }
    }
    // Back in the 48-key layout every key is there again.
    QTest::mouseClick(w.tool("spbtn48Keys"), Qt::LeftButton);
    EXPECT_TRUE(w.keyButton(8)->isVisible());
}

} // namespace accessible
} // namespace
} // namespace tarvo::editor
