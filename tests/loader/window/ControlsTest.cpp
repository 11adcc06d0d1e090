// The window's controls: kinds, names, places, texts and hints.

#include "tests/loader/window/LoaderWindowFixture.h"
#include "tests/support/FontChecks.h"

#include <QScrollBar>

namespace tarvo::test {
namespace {

// A free size: the place of a control inside its group is not fixed, only its
// width (and for the memos their height).
constexpr int kAny = -1;

// A rectangle in pixels, relative to the parent widget. All fields are plain ints so that the test
// can step through them with member pointers.
struct Place {
    int x, y, width, height;
};

struct ControlCase {
    // The object name the widget is found by. It also ends the test's name, so it must be unique
    // and a valid identifier.
    const char* name;
    // A Qt class name. Derived classes match too, so "QWidget" for the separators accepts any
    // widget.
    const char* kind;
    // Object name of the direct parent, not of some ancestor further up.
    const char* parent;
    Place place; // kAny where free
    const char* text;
    const char* toolTip;
    // Defaults to empty, so only btnOpen and btnExit have to give one.
    const char* statusTip = ""; // a hint that is not shown
};

// GoogleTest prints a case through this operator, found by its being in the same namespace as the
// type; otherwise it would dump raw bytes.
std::ostream& operator<<(std::ostream& out, const ControlCase& c) {
    return out << c.name;
}

// The tool bar: 2 pixels of frame, then buttons of 60 and separators of 55 and 8.
const ControlCase kControls[] = {
    {"ToolBar1", "QToolBar", "frmMain", {0, 0, 499, 41}, "", ""},
    {"btnOpen",
     "QToolButton",
     "ToolBar1",
     {2, 2, 60, 36},
     "&Open File",
     "",
     "Open User EE file or ROM file"},
    {"ToolButton3", "QWidget", "ToolBar1", {62, 2, 55, 36}, "", ""},
    {"ToolButton4", "QWidget", "ToolBar1", {117, 2, 8, 36}, "", ""},
    {"btnPort",
     "QToolButton",
     "ToolBar1",
     {125, 2, 60, 36},
     "Port Setup",
     "Change port settings / Ping Ostrel"},
    {"btnDownload",
     "QToolButton",
     "ToolBar1",
     {185, 2, 60, 36},
     "&Download",
     "Download file to keypad"},
    {"btnReboot",
     "QToolButton",
     "ToolBar1",
     {245, 2, 60, 36},
     "Reboot",
     "Return Ostrel ROM to factory defaults - Requires v4+"},
    {"btnEraseNv",
     "QToolButton",
     "ToolBar1",
     {305, 2, 60, 36},
     "Erase Mem",
     "Erase custom key defintions"},
    {"ToolButton1", "QWidget", "ToolBar1", {365, 2, 55, 36}, "", ""},
    {"ToolButton6", "QWidget", "ToolBar1", {420, 2, 8, 36}, "", ""},
    {"btnExit", "QToolButton", "ToolBar1", {428, 2, 60, 36}, "Exit", "", "Close Wirefeed"},

    {"gboxFile", "QGroupBox", "frmMain", {8, 47, 480, 92}, " File ", ""},
    {"lblFilename", "QLabel", "gboxFile", {kAny, kAny, kAny, kAny}, "File Name:", ""},
    {"memoFileName", "QPlainTextEdit", "gboxFile", {kAny, kAny, 403, 40}, "", ""},
    {"lblFileType", "QLabel", "gboxFile", {kAny, kAny, kAny, kAny}, "File Type:", ""},
    {"edFileType", "QLineEdit", "gboxFile", {kAny, kAny, 403, kAny}, "", ""},

    {"gboxPort", "QGroupBox", "frmMain", {8, 145, 480, 48}, " Connection  ", ""},
    {"lblComPort", "QLabel", "gboxPort", {kAny, kAny, kAny, kAny}, "COM Port:", ""},
    {"edComPort", "QLineEdit", "gboxPort", {kAny, kAny, 183, kAny}, "", ""},
    {"edComPort2", "QLineEdit", "gboxPort", {kAny, kAny, 212, kAny}, "", ""},

    {"gboxDevice", "QGroupBox", "frmMain", {8, 201, 480, 74}, " Keypad ", ""},
    {"lblVersion", "QLabel", "gboxDevice", {kAny, kAny, kAny, kAny}, "Version:", ""},
    {"edVersion1", "QLineEdit", "gboxDevice", {kAny, kAny, 183, kAny}, "", ""},
    {"edFirmware", "QLineEdit", "gboxDevice", {kAny, kAny, 25, kAny}, "", ""},
    {"edVersion2", "QLineEdit", "gboxDevice", {kAny, kAny, 179, kAny}, "", ""},
    {"lblBootloader", "QLabel", "gboxDevice", {kAny, kAny, kAny, kAny}, "Bootloader: ", ""},
    {"edBootloader", "QLineEdit", "gboxDevice", {kAny, kAny, 183, kAny}, "", ""},
    {"lblUserMemory", "QLabel", "gboxDevice", {kAny, kAny, kAny, kAny}, "User Memory: ", ""},
    {"edNV", "QLineEdit", "gboxDevice", {kAny, kAny, 136, kAny}, "", ""},

    {"gboxProgress", "QGroupBox", "frmMain", {8, 281, 480, 184}, " Progress ", ""},
    {"memoProgress", "QPlainTextEdit", "gboxProgress", {kAny, kAny, 458, 129}, "", ""},
    {"ProgressBar1", "QProgressBar", "gboxProgress", {kAny, kAny, 458, 17}, "", ""},
};

// Tries each kind that carries a caption; qobject_cast gives null for the wrong one.
QString TextOf(QWidget* widget) {
    if (auto* button = qobject_cast<QToolButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    // Boxes, memos, separators and the progress bar end here, so their expected text is empty
    // whatever they show.
    return {};
}

class ControlsTest : public WindowTest, public ::testing::WithParamInterface<ControlCase> {};

// Checks one row of kControls against the built window. The null checks are fatal because the
// lines after them use the pointers.
TEST_P(ControlsTest, KindNamePlaceTextAndHint) {
    const ControlCase& c = GetParam();
    QWidget* widget = find<QWidget>(c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->inherits(c.kind)) << widget->metaObject()->className();
    ASSERT_NE(widget->parentWidget(), nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName().toStdString(), c.parent);

    // Geometry is relative to the parent, as in the table: btnPort lies at 2 + 60 + 55 + 8 = 125
    // within the tool bar.
    const QRect place = widget->geometry();
    const Place expected = c.place;
    const Place actual{place.x(), place.y(), place.width(), place.height()};
    // Visits the four numbers by member pointer and skips the free ones: for memoFileName only
    // width 403 and height 40 are compared.
    for (auto field : {&Place::x, &Place::y, &Place::width, &Place::height}) {
        if (expected.*field != kAny) {
            EXPECT_EQ(actual.*field, expected.*field);
        }
    }
    // Inside the window, and inside its group.
    EXPECT_TRUE(widget->parentWidget()->rect().contains(place)) << place.x() << ',' << place.y();

    // The texts include the ampersand that marks the shortcut letter, as in "&Open File".
    EXPECT_EQ(TextOf(widget).toStdString(), c.text);
    EXPECT_EQ(widget->toolTip().toStdString(), c.toolTip);
    EXPECT_EQ(widget->statusTip().toStdString(), c.statusTip);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // Label widths are free in the table, so this is what catches a label too narrow for its
        // text in the font in use.
        EXPECT_LE(label->sizeHint().width(), label->width()) << "the label's text is cut off";
    }
}

INSTANTIATE_TEST_SUITE_P(Window, ControlsTest, ::testing::ValuesIn(kControls),
                         [](const auto& info) { return std::string(info.param.name); });

using WindowLookTest = WindowTest;

TEST_F(WindowLookTest, CaptionFixedWhiteClientArea) {
    EXPECT_EQ(window().windowTitle().toStdString(),
              "TarvoLoad  -  Serial/Virtual Serial Downloader -  v1.00");
    EXPECT_EQ(window().objectName().toStdString(), "frmMain");
    EXPECT_EQ(window().size(), QSize(499, 474));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(window().minimumSize(), window().maximumSize());
    EXPECT_EQ(window().palette().color(QPalette::Window), QColor(Qt::white));
    // With these three hints off, the window asks for no close, minimize or maximize button in its
    // title bar.
    EXPECT_FALSE(window().windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(WindowLookTest, ReadOnlyGreyBoxes) {
    for (const char* name : {"edFileType", "edComPort", "edComPort2", "edVersion1", "edFirmware",
                             "edVersion2", "edBootloader", "edNV"}) {
        SCOPED_TRACE(name);
        QLineEdit* box = find<QLineEdit>(name);
        EXPECT_TRUE(box->isReadOnly());
        // Only "not white" is asked, which leaves the exact shade open.
        EXPECT_NE(box->palette().color(QPalette::Base), QColor(Qt::white));
    }
    // Checked apart from the loop because it is a QPlainTextEdit, not a QLineEdit.
    QPlainTextEdit* fileName = find<QPlainTextEdit>("memoFileName");
    EXPECT_TRUE(fileName->isReadOnly());
    EXPECT_NE(fileName->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(WindowLookTest, ProgressLogAndBar) {
    QPlainTextEdit* memo = find<QPlainTextEdit>("memoProgress");
    EXPECT_TRUE(memo->isReadOnly());
    // The font is judged by its look, not its family name, which may differ between machines.
    EXPECT_TRUE(test::LooksMonospaced(memo->font())) << memo->font().family().toStdString();
    EXPECT_EQ(memo->font().pointSize(), 8);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The policy alone is not enough: isVisible() also needs the memo and its window to be shown.
    EXPECT_TRUE(memo->verticalScrollBar()->isVisible());

    QProgressBar* bar = find<QProgressBar>("ProgressBar1");
    EXPECT_EQ(bar->minimum(), 0);
    // Not 0: with minimum and maximum both 0, a QProgressBar shows a busy animation instead of an
    // empty bar.
    EXPECT_EQ(bar->maximum(), 1);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(WindowLookTest, ToolBarButtonsShowTheirPicturesWithTextUnder) {
    for (const char* name :
         {"btnOpen", "btnPort", "btnDownload", "btnReboot", "btnEraseNv", "btnExit"}) {
        SCOPED_TRACE(name);
        QToolButton* tool = button(name);
        EXPECT_EQ(tool->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_FALSE(tool->icon().isNull());
        // A tool bar too narrow for its buttons hides the last ones behind an extension arrow,
        // which this would reveal.
        EXPECT_TRUE(tool->isVisible()) << "moved out of the tool bar";
    }
}

TEST_F(WindowLookTest, PortSetupOpensItsMenu) {
    QToolButton* port = button("btnPort");
    auto* menu = find<QMenu>("PopupMenu1");
    EXPECT_EQ(port->menu(), menu);
    // A press opens the menu at once, so the button has no command of its own.
    EXPECT_EQ(port->popupMode(), QToolButton::InstantPopup);
    // Fatal, because both entries are indexed below.
    ASSERT_EQ(menu->actions().size(), 2);
    // Compares pointers: the menu must hold the very action that the other tests trigger by name.
    EXPECT_EQ(menu->actions()[0], menuItem("mnuPortSettings"));
    EXPECT_EQ(menu->actions()[0]->text().toStdString(), "Port &Settings");
    EXPECT_EQ(menu->actions()[1], menuItem("mnuPingOstrel"));
    EXPECT_EQ(menu->actions()[1]->text().toStdString(), "Ping &Keypad");
}

// FormCreate is not called here, so the timer must be set up, one shot after 1000 ms, but not yet
// running.
TEST_F(WindowLookTest, StartupTimerWaitsForFormCreate) {
    auto* timer = find<QTimer>("TimerStartup");
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_FALSE(timer->isActive());
}

} // namespace
} // namespace tarvo::test
