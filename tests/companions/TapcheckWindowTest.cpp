/*
 * Sends key events to a TapcheckWindow and reads the rows they leave in its list. Each press and
 * each release makes a row of its own, with the time since the window was made in seconds, the
 * kind of event, the key and its modifiers. The events go to the window itself, as the list takes
 * no focus.
 */
#include "companions/tapcheck/TapcheckWindow.h"

#include "common/Clock.h"
#include "tests/support/QtPrinting.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace tarvo {
namespace {

class TapcheckWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clock.advance(5000); // the window counts from its own start
        // Made only after the clock has moved: a window showing the plain clock would give 6.500
        // instead of 1.500 in the first test.
        window = std::make_unique<TapcheckWindow>(clock);
        window->show();
        list = window->findChild<QTreeWidget*>("lstKeys");
        ASSERT_NE(list, nullptr);
    }

    // An index without an item gives an empty list, which fails a comparison instead of crashing.
    // Code that picks a column from the result has to check the row count first.
    QStringList Row(int index) const {
        QStringList texts;
        const QTreeWidgetItem* item = list->topLevelItem(index);
        for (int column = 0; item != nullptr && column < item->columnCount(); ++column)
            texts << item->text(column);
        return texts;
    }

    VirtualClock clock;
    std::unique_ptr<TapcheckWindow> window;
    // Owned by the window, so it is valid only as long as the window is.
    QTreeWidget* list = nullptr;
};

TEST_F(TapcheckWindowTest, EveryKeyEventAddsARow) {
    clock.advance(1500);
    // 56 is the native scan code and is listed in decimal, while the key code 0x42 is listed in
    // hexadecimal. sendEvent returns after the event is handled and does not take ownership, so an
    // event on the stack will do.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::ShiftModifier, 56, 0, 0, "B");
    QApplication::sendEvent(window.get(), &press);

    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(Row(0), (QStringList{"1.500", "Press", "B", "B (0x42)", "56", "Shift"}));
}

TEST_F(TapcheckWindowTest, TabAndEscapeAreListedRatherThanUsed) {
    QTest::keyClick(window.get(), Qt::Key_Tab);
    QTest::keyClick(window.get(), Qt::Key_Escape);

    // Each click is a press and a release, so rows 0 and 1 belong to Tab and rows 2 and 3 to
    // Escape.
    ASSERT_EQ(list->topLevelItemCount(), 4);
    EXPECT_EQ(Row(0)[1], "Press");
    EXPECT_TRUE(Row(0)[3].startsWith("Tab "));
    EXPECT_EQ(Row(1)[1], "Release");
    EXPECT_TRUE(Row(2)[3].startsWith("Escape "));
    // Escape must not have closed the window, and the list must not be able to take the focus and
    // the keys with it.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(list->focusPolicy(), Qt::NoFocus);
}

TEST_F(TapcheckWindowTest, ClearEmptiesTheList) {
    QTest::keyClick(window.get(), Qt::Key_1);
    ASSERT_EQ(list->topLevelItemCount(), 2);

    auto* clear = window->findChild<QPushButton*>("btnClear");
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text(), "Clear");
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

// The window keeps the keyboard for itself, so a screen reader learns what to
// do from the window's description and finds the list and the button by name.
TEST_F(TapcheckWindowTest, ScreenReaderFindsTheHintListAndButton) {
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->text(QAccessible::Description).toStdString(),
              "Press the keypad's keys: every key this window receives is listed below.");

    QAccessibleInterface* keys = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->text(QAccessible::Name).toStdString(), "Keys received");
    EXPECT_EQ(keys->role(), QAccessible::Tree);

    QAccessibleInterface* clear =
        QAccessible::queryAccessibleInterface(window->findChild<QPushButton*>("btnClear"));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text(QAccessible::Name).toStdString(), "Clear");
    EXPECT_EQ(clear->role(), QAccessible::Button);
}

} // namespace
} // namespace tarvo
