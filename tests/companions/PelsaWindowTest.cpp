/*
 * Drives a PelsaWindow over an in-memory serial line and reads the outcome from its named child
 * widgets and from what the line recorded. Incoming bytes are queued on the line and reach the two
 * views when Poll is called; outgoing text goes from the edit field, by button or Return, to the
 * line's written bytes. Opening comes first where bytes are to flow, and a failing open is
 * arranged before OpenLine is called. Colours are checked under two themes with a fixture of their
 * own.
 */
#include "companions/pelsa/PelsaWindow.h"

#include "common/Clock.h"
#include "loader/serial/testing/SerialDeviceMemory.h"
#include "tests/support/FontChecks.h"
#include "tests/support/PaletteChecks.h"
#include "tests/support/QtPrinting.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace tarvo {
namespace {

// The braces pick the iterator-range constructor, one byte per character, because the iterators
// cannot convert to bytes themselves. A NUL inside a literal would cut the text short before it
// got here.
std::vector<std::uint8_t> LineBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The window on an in-memory line; its time is virtual, so reads that wait
// cost nothing.
class PelsaWindowTest : public ::testing::Test {
  protected:
    // ADD_FAILURE only records the failure and the function goes on, since the ASSERT_ macros can
    // leave void functions only. Null is therefore still returned for a missing child or one of
    // another type.
    template <typename T> T* Find(const char* name) {
        T* widget = window.findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr)
            ADD_FAILURE() << "no " << name;
        return widget;
    }

    // Members are built in this order and destroyed in reverse: the line uses the clock and the
    // window uses both, so the window has to stay last.
    VirtualClock clock;
    SerialDeviceMemory line{clock};
    // These settings come back in the status text: port 3 as COM3, and 7, even parity and two stop
    // bits as 7E2.
    PelsaWindow window{PortSettings{3, 19200, 7, kTwoStopBits, kParityEven, 0}, clock,
                       line.Factory()};
};

TEST_F(PelsaWindowTest, OpensTheLineAndShowsWhatArrivesBothWays) {
    ASSERT_TRUE(window.OpenLine("/dev/ttyUSB0"));
    EXPECT_EQ(window.windowTitle(), "Pelsa - COM3 (/dev/ttyUSB0)");
    // The line is opened under its COM name; the device path given to OpenLine appears in the
    // title and the status.
    EXPECT_EQ(line.OpenName(), "COM3");
    EXPECT_EQ(Find<QLabel>("lblStatus")->text(),
              "Watching COM3 (/dev/ttyUSB0) at 19200 baud, 7E2.");

    // The CR ends one read and the LF begins the next, yet the text view must show a single line
    // break, so the window has to carry the CR over from one Poll to the next. The hexadecimal
    // view still lists both, 0D 0A.
    line.QueueBytes(LineBytes("OK\r"));
    window.Poll();
    line.QueueBytes(LineBytes("\n\x02"));
    window.Poll();
    window.Poll(); // nothing more

    EXPECT_EQ(Find<QPlainTextEdit>("memoText")->toPlainText(), "OK\n<02>");
    EXPECT_EQ(Find<QPlainTextEdit>("memoHex")->toPlainText(), "4F 4B 0D 0A 02");
    EXPECT_EQ(line.Pending(), 0u);

    QTest::mouseClick(Find<QPushButton>("btnClear"), Qt::LeftButton);
    EXPECT_EQ(Find<QPlainTextEdit>("memoText")->toPlainText(), "");
    EXPECT_EQ(Find<QPlainTextEdit>("memoHex")->toPlainText(), "");
}

TEST_F(PelsaWindowTest, BothViewsLineUpInColumns) {
    for (const char* name : {"memoText", "memoHex"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(test::LooksMonospaced(Find<QPlainTextEdit>(name)->font()));
    }
}

TEST_F(PelsaWindowTest, SendsTheTypedBytes) {
    ASSERT_TRUE(window.OpenLine(""));
    // Without a device path the title has no brackets.
    EXPECT_EQ(window.windowTitle(), "Pelsa - COM3");
    auto* typed = Find<QLineEdit>("edSend");
    // The last character is two bytes in UTF-8 (C3 A9) but must leave as the single byte E9.
    typed->setText(QString::fromUtf8("AT\xc3\xa9"));
    QTest::mouseClick(Find<QPushButton>("btnSend"), Qt::LeftButton);

    EXPECT_EQ(line.WrittenBytes(), (std::vector<std::uint8_t>{'A', 'T', 0xE9}));
    ASSERT_EQ(line.Writes().size(), 1u) << "one write for the whole text";
    EXPECT_EQ(typed->text(), "");

    // Return in the field has to send as the button does. Comparing the last byte alone keeps the
    // earlier text out of the check.
    QTest::keyClicks(typed, "z");
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(line.WrittenBytes().back(), 'z');
}

// The failure's red reads on the window under a light and a dark palette.
class PelsaPaletteTest : public ::testing::TestWithParam<test::Theme> {
  protected:
    // Built before the window and destroyed after it, so the widgets are created and live under
    // the theme being tested.
    test::ApplicationTheme theme{GetParam()};
    VirtualClock clock;
    SerialDeviceMemory line{clock};
    PelsaWindow window{PortSettings{3, 19200, 7, kTwoStopBits, kParityEven, 0}, clock,
                       line.Factory()};
};

TEST_P(PelsaPaletteTest, FailureTextIsRedAndReadsOnTheWindow) {
    line.FailOpen("Permission denied");
    ASSERT_FALSE(window.OpenLine("/dev/ttyS0"));
    QLabel* status = window.findChild<QLabel*>(QStringLiteral("lblStatus"));
    ASSERT_NE(status, nullptr);
    const QColor text = status->palette().color(QPalette::WindowText);
    test::ExpectTextLegible(status);
    // Green equal to blue with more red is a plain red of any lightness, so 128,0,0 passes as well
    // as 255,128,128 and each theme may have its own shade.
    EXPECT_GT(text.red(), text.green());
    EXPECT_EQ(text.green(), text.blue());
}

INSTANTIATE_TEST_SUITE_P(Themes, PelsaPaletteTest,
                         ::testing::Values(test::Theme::Light, test::Theme::Dark), test::ThemeName);

TEST_F(PelsaWindowTest, APortThatWillNotOpenIsExplainedInTheWindow) {
    // Has to come before OpenLine; the same text must turn up at the end of the status.
    line.FailOpen("Permission denied");
    EXPECT_FALSE(window.OpenLine("/dev/ttyS0"));

    EXPECT_EQ(window.windowTitle(), "Pelsa - COM3 (/dev/ttyS0)");
    EXPECT_EQ(Find<QLabel>("lblStatus")->text(),
              "Could not open COM3 (/dev/ttyS0): Permission denied");
    EXPECT_FALSE(Find<QPushButton>("btnSend")->isEnabled());
    // Called directly, because a disabled button ignores clicks. Neither call may write to a line
    // that did not open.
    window.Send();
    window.Poll();
    EXPECT_TRUE(line.Writes().empty());
}

// A screen reader finds each control by name; Tab walks them in reading order
// (the two views side by side, then the line to send and its buttons) and
// round again.
TEST_F(PelsaWindowTest, ControlsAreNamedAndTabbedInReadingOrder) {
    window.show();
    // Without an active window QApplication::focusWidget gives null and Tab has nothing to move,
    // so the test waits for activation first.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(window.OpenLine(""));

    struct Case {
        const char* objectName;
        const char* name;
        QAccessible::Role role;
    };
    // The order of the rows matters: it is also the tab order expected below.
    const Case cases[] = {
        {"memoText", "Text", QAccessible::EditableText},
        {"memoHex", "Hexadecimal", QAccessible::EditableText},
        {"edSend", "Text to send", QAccessible::EditableText},
        {"btnSend", "Send", QAccessible::Button},
        {"btnClear", "Clear", QAccessible::Button},
    };
    std::vector<std::string> readingOrder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectName);
        QAccessibleInterface* control =
            QAccessible::queryAccessibleInterface(Find<QWidget>(c.objectName));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(control->role(), c.role);
        EXPECT_TRUE(control->state().focusable);
        readingOrder.push_back(c.objectName);
    }
    // The typed text keeps its name once the placeholder is gone.
    Find<QLineEdit>("edSend")->setText(QStringLiteral("AT"));
    EXPECT_EQ(Find<QLineEdit>("edSend")->accessibleName(), "Text to send");

    Find<QWidget>("memoText")->setFocus(Qt::TabFocusReason);
    std::vector<std::string> visited;
    // Focus is noted before each Tab, so five controls need six rounds: the sixth notes where the
    // fifth Tab led, which must be memoText again. A view that kept Tab for itself would show up
    // as a repeated name.
    for (std::size_t step = 0; step <= readingOrder.size(); ++step) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        visited.push_back(focus->objectName().toStdString());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // Added after the loop because the loop's bound is this list's size; added earlier it would
    // cause one round too many.
    readingOrder.push_back("memoText");
    EXPECT_EQ(visited, readingOrder);
}

} // namespace
} // namespace tarvo
