// The real message boxes made from the box data: icon, buttons, default and
// escape button, the answer for every way of closing them, and where they
// appear.
#include "desktop/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace tarvo {
namespace {

// Runs `action` on the modal window once it is shown.
void WhenBoxShown(std::function<void(QMessageBox*)> action) {
    // Call this before showing the box, because show does not return until the box is closed; the
    // timer fires in the event loop that runs meanwhile. If no message box is modal yet, the
    // function queues itself again and tries on a later turn of the loop. The lambda holds its own
    // copy of `action`, as this call has long returned by then.
    QTimer::singleShot(0, [action] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            action(box);
        else
            WhenBoxShown(action);
    });
}

// The defaults make a plain warning with an OK button, so a test names only what it is about.
MessageBoxData Box(std::string_view text, std::string_view caption,
                   MessageIcon icon = MessageIcon::Warning,
                   MessageButtons buttons = MessageButtons::Ok,
                   MessageAnswer defaultButton = MessageAnswer::Ok) {
    return {text, caption, icon, buttons, defaultButton};
}

struct IconCase {
    const char* name;
    MessageIcon icon;
    QMessageBox::Icon shown;
};

// Error is the one whose Qt name differs in kind: it is shown as Critical.
const IconCase kIcons[] = {
    {"None", MessageIcon::None, QMessageBox::NoIcon},
    {"Warning", MessageIcon::Warning, QMessageBox::Warning},
    {"Question", MessageIcon::Question, QMessageBox::Question},
    {"Error", MessageIcon::Error, QMessageBox::Critical},
};

class MessageBoxIconTest : public ::testing::TestWithParam<IconCase> {};

TEST_P(MessageBoxIconTest, ShowsTheIcon) {
    QMessageBox box;
    SetUpMessageBox(box, Box("text", "caption", GetParam().icon));
    EXPECT_EQ(box.icon(), GetParam().shown);
}

// The names become part of the test names, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Desktop, MessageBoxIconTest, ::testing::ValuesIn(kIcons),
                         [](const auto& info) { return std::string(info.param.name); });

// A set of buttons with its default, followed by what Qt must show for it and the answer that must
// come back.
struct ButtonsCase {
    const char* name;
    MessageButtons buttons;
    MessageAnswer defaultButton;
    QMessageBox::StandardButtons shown;
    QMessageBox::StandardButton shownDefault;
    QMessageBox::StandardButton escape;
    MessageAnswer closed; // what closing the box without a button answers
};

// Escape stands for Cancel where there is one, otherwise for No, and for Ok when that is the only
// button. The default has no say in it: both OkCancel rows close with Cancel, though their
// defaults differ.
const ButtonsCase kButtons[] = {
    {"Ok", MessageButtons::Ok, MessageAnswer::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok,
     MessageAnswer::Ok},
    {"OkCancel", MessageButtons::OkCancel, MessageAnswer::Ok, QMessageBox::Ok | QMessageBox::Cancel,
     QMessageBox::Ok, QMessageBox::Cancel, MessageAnswer::Cancel},
    {"OkCancelDefaultCancel", MessageButtons::OkCancel, MessageAnswer::Cancel,
     QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, QMessageBox::Cancel,
     MessageAnswer::Cancel},
    {"YesNo", MessageButtons::YesNo, MessageAnswer::Yes, QMessageBox::Yes | QMessageBox::No,
     QMessageBox::Yes, QMessageBox::No, MessageAnswer::No},
    {"YesNoCancel", MessageButtons::YesNoCancel, MessageAnswer::Yes,
     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
     QMessageBox::Cancel, MessageAnswer::Cancel},
};

class MessageBoxButtonsTest : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(MessageBoxButtonsTest, ShowsTheButtonsDefaultAndEscape) {
    const ButtonsCase& c = GetParam();
    QMessageBox box;
    SetUpMessageBox(box, Box("text", "caption", MessageIcon::Question, c.buttons, c.defaultButton));
    EXPECT_EQ(box.standardButtons(), c.shown);
    // The casts bring both sides to one pointer type, as defaultButton() gives a QPushButton and
    // button() a QAbstractButton.
    EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()), box.button(c.shownDefault));
    EXPECT_EQ(box.escapeButton(), static_cast<QAbstractButton*>(box.button(c.escape)));
}

TEST_P(MessageBoxButtonsTest, EscapeAndClosingGiveTheBoxsNo) {
    const ButtonsCase& c = GetParam();
    WhenBoxShown([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    QtMessageBoxes boxes;
    EXPECT_EQ(boxes.show(Box("text", "caption", MessageIcon::Question, c.buttons, c.defaultButton)),
              c.closed);
    // A box closed some other way than by a button.
    EXPECT_EQ(AnswerOf(-1, c.buttons), c.closed);
}

TEST_P(MessageBoxButtonsTest, EnterTakesTheDefault) {
    const ButtonsCase& c = GetParam();
    // The row OkCancelDefaultCancel matters most here: Return must answer Cancel, which shows that
    // the requested default is used and not simply the first button.
    WhenBoxShown([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    QtMessageBoxes boxes;
    EXPECT_EQ(boxes.show(Box("text", "caption", MessageIcon::Question, c.buttons, c.defaultButton)),
              c.defaultButton);
}

INSTANTIATE_TEST_SUITE_P(Desktop, MessageBoxButtonsTest, ::testing::ValuesIn(kButtons),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtMessageBoxesTest, EachButtonGivesItsAnswer) {
    // Ok is not among these buttons; the Enter test covers it through the rows whose default is
    // Ok.
    const std::pair<QMessageBox::StandardButton, MessageAnswer> pressed[] = {
        {QMessageBox::Yes, MessageAnswer::Yes},
        {QMessageBox::No, MessageAnswer::No},
        {QMessageBox::Cancel, MessageAnswer::Cancel},
    };
    for (const auto& [button, answer] : pressed) {
        // The init capture gives the lambda its own copy of the structured binding, which not
        // every compiler lets a lambda capture by name. The click closes the box, so show can
        // return the answer.
        WhenBoxShown([which = button](QMessageBox* box) { box->button(which)->click(); });
        QtMessageBoxes boxes;
        EXPECT_EQ(boxes.show(Box("text", "caption", MessageIcon::Question,
                                 MessageButtons::YesNoCancel, MessageAnswer::Yes)),
                  answer);
    }
}

TEST(QtMessageBoxesTest, TakesTextAndCaptionAsUtf8WithWindowsLineBreaks) {
    QMessageBox box;
    // C3 BC and E2 82 AC are one character each in UTF-8; taken byte by byte they would show as
    // two and three. The CR LF must reach the box as a single LF.
    SetUpMessageBox(
        box, Box("Your device needs a \xC3\xBC.\r\nWould you like it?", "Caption \xE2\x82\xAC"));
    EXPECT_EQ(box.text(), QString::fromUtf8("Your device needs a \xC3\xBC.\nWould you like it?"));
    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("Caption \xE2\x82\xAC"));
}

TEST(QtMessageBoxesTest, ShowsOverItsParentOrTheActiveWindow) {
    QWidget owner;
    owner.show();
    QWidget* seen = nullptr;
    // The parent is read while the box is still up. Accepting the box is what lets show return, so
    // a lambda that left it open would hang the test.
    WhenBoxShown([&seen](QMessageBox* box) {
        seen = box->parentWidget();
        box->accept();
    });
    QtMessageBoxes boxes(&owner);
    (void)boxes.show(Box("text", "caption"));
    EXPECT_EQ(seen, &owner);

    QWidget active;
    active.show();
    active.activateWindow();
    // Activation is up to the window system and may come late. The box without an owner looks for
    // the active window, so it must not be shown before this wait has succeeded.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
    // Cleared so that a value left from the first box cannot be mistaken for what the second one
    // reports.
    seen = nullptr;
    WhenBoxShown([&seen](QMessageBox* box) {
        seen = box->parentWidget();
        box->accept();
    });
    QtMessageBoxes unowned;
    (void)unowned.show(Box("text", "caption"));
    EXPECT_EQ(seen, &active);
}

TEST(QtMessageBoxesTest, ScreenCentredBoxesStandInTheMiddleOfTheScreen) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    QWidget owner;
    // The owner is small and sits in the top left corner, far from the expected place. On an area
    // of 1920 by 1080 its centre is near 50,50 and that of the screen near 960,540, so the two
    // placements cannot be confused.
    owner.setGeometry(screen->availableGeometry().topLeft().x(),
                      screen->availableGeometry().topLeft().y(), 100, 100);
    owner.show();
    QPoint centre;
    // Measured with the window frame and before the box is accepted, while it still stands on the
    // screen.
    WhenBoxShown([&centre](QMessageBox* box) {
        centre = box->frameGeometry().center();
        box->accept();
    });
    // The box has an owner as well as a placement, and the placement must win.
    QtMessageBoxes boxes(&owner, BoxPlacement::ScreenCentre);
    (void)boxes.show(Box("text", "caption"));
    // The available area leaves out space reserved for panels, so its centre can differ from that
    // of the whole screen.
    const QPoint expected = screen->availableGeometry().center();
    // Within a few pixels: the box may still settle its size when shown. Over
    // its owner it would stand near the screen's corner.
    EXPECT_LE((centre - expected).manhattanLength(), 8)
        << centre.x() << "," << centre.y() << " vs " << expected.x() << "," << expected.y();
}

} // namespace
} // namespace tarvo
