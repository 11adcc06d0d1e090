// The properties dialog's controls and what each showing loads into them.
#include "tests/editor/properties/PropertiesDialogFixture.h"

#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::test {
namespace {

// Pins the names as well as the texts, because the tests look controls up by object name. Strings
// are compared exactly, including the spaces around group titles and the line breaks inside
// labels.
TEST(TfrmParametersControls, CarryTheirNamesTextsAndHints) {
    PropertiesDialogFixture h;
    TfrmParameters& dialog = h.dialog;
    EXPECT_EQ(dialog.objectName(), "frmParameters");
    EXPECT_EQ(dialog.windowTitle(), "Keypad Properties");
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint);
    h.Show();
    EXPECT_EQ(dialog.size(), QSize(529, 417));
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());

    struct TextCase {
        const char* name;
        const char* text;
        const char* hint;
    };
    const TextCase groups[] = {
        {"gboxLED1", " LED 1 Mode ", ""},
        {"gboxLED2", " LED 2 Mode ", ""},
        {"gboxLED3", " LED 3 Mode ", ""},
        {"grpboxKeyRollover", " Key Rollover ", ""},
        {"gboxCharPacing", " Character Pacing ", ""},
        {"grpboxDownloadDelay", " Download Delay ", ""},
        {"gboxRs232", " RS232 Settings ", ""},
        {"gboxHostMode", " USB Host Mode ", ""},
    };
    for (const TextCase& c : groups)
        EXPECT_EQ(h.Find<QGroupBox>(c.name)->title(), c.text) << c.name;

    const TextCase labels[] = {
        {"memoRollover", "How many keys can be \npressed down simultaneously?", ""},
        {"lblCharPacing", "Pacing (ms):", ""},
        {"Label2", "Delay (ms):", ""},
        {"lblBaudRate", "Baud Rate :", ""},
        {"lblWordFormat", "Word Format :", "Data bits, parity, # stop bits"},
        {"lblCdcSerialNo", "CDC S/N:", ""},
        {"Memo1",
         "NOTE: If an RS232 cable is \nplugged in, the unit will default \nto that host type.", ""},
    };
    for (const TextCase& c : labels) {
        EXPECT_EQ(h.Find<QLabel>(c.name)->text(), c.text) << c.name;
        EXPECT_EQ(h.Find<QLabel>(c.name)->toolTip(), c.hint) << c.name;
    }

    // The ampersand marks the Alt shortcut letter. text() returns it as part of the string, so it
    // has to be in the expected value too.
    const TextCase buttons[] = {
        {"rbHostDefaultCDC", "Default (CDC Virtual COM)", ""},
        {"rbHostOstrelPro", "OstrelPro Virtual COM", ""},
        {"rbHostHID", "PC Keyboard (USB HID)", ""},
        {"btnApply", "&Apply", ""},
        {"btnOK", "&OK", ""},
        {"btnCancel", "&Cancel", ""},
    };
    // QAbstractButton is the common base of radio and push buttons, so a single lookup type serves
    // both.
    for (const TextCase& c : buttons)
        EXPECT_EQ(h.Find<QAbstractButton>(c.name)->text(), c.text) << c.name;

    // These ranges decide more than the arrows: a model value outside them is shown at the nearest
    // end and stored that way by Apply. With a step of 2, one press takes the default pacing from
    // 2 to 4.
    struct SpinCase {
        const char* name;
        int minimum;
        int maximum;
        int step;
        const char* hint;
    };
    const SpinCase spins[] = {
        {"spinRollover", 1, 6, 1, ""},
        {"spinCharacterPacing", 0, 200, 2,
         "Pacing is the time between bytes during macro playback."},
        {"spinDownloadDelay", 0, 200, 1, "Slows download on fast PC's."},
        {"spinCdcSerialNo", 0, 9999, 1, ""},
    };
    for (const SpinCase& c : spins) {
        QSpinBox* spin = h.Spin(c.name);
        EXPECT_EQ(spin->minimum(), c.minimum) << c.name;
        EXPECT_EQ(spin->maximum(), c.maximum) << c.name;
        EXPECT_EQ(spin->singleStep(), c.step) << c.name;
        EXPECT_EQ(spin->toolTip(), c.hint) << c.name;
    }

    struct ListCase {
        const char* name;
        // The order is part of the contract for the baud rates, since the model stores the
        // position: 3 is "9600" and 8 is "31.25k". Sorting the last item into its numeric place
        // would change what saved values mean.
        QStringList items;
        int visibleItems;
        const char* hint;
    };
    const ListCase lists[] = {
        {"cboxBaudRate",
         {"1200", "2400", "4800", "9600", "19.2k", "38.4k", "57.6k", "115.2k", "31.25k"},
         9,
         ""},
        {"cboxWordFormat",
         {"8,N,1", "7,N,1", "7,E,1", "7,O,1"},
         4,
         "Data bits, parity, # stop bits"},
    };
    for (const ListCase& c : lists) {
        QComboBox* list = h.List(c.name);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        EXPECT_EQ(items, c.items) << c.name;
        EXPECT_FALSE(list->isEditable()) << c.name;
        // A lower bound only: the drop-down must show the whole list without scrolling, and a
        // larger limit does no harm.
        EXPECT_GE(list->maxVisibleItems(), c.visibleItems) << c.name;
        EXPECT_EQ(list->toolTip(), c.hint) << c.name;
    }
}

// Checks the parent first, because y() is measured from the parent: positions can be compared only
// among buttons of the same group. Index 0 has no button above it to compare with.
TEST(TfrmParametersControls, LedButtonsSitInTheirGroupsTopToBottom) {
    PropertiesDialogFixture h;
    for (int led = 1; led <= 3; ++led) {
        auto* group = h.Find<QGroupBox>(QStringLiteral("gboxLED%1").arg(led));
        for (int index = 0; index < kLedChoiceCount; ++index) {
            QRadioButton* button = h.Led(led, index);
            EXPECT_EQ(button->parentWidget(), group) << led << '/' << index;
            if (index > 0) {
                EXPECT_GT(button->y(), h.Led(led, index - 1)->y()) << led << '/' << index;
            }
        }
    }
}

// Follows Qt's focus chain once round, from Cancel back to Cancel, and reduces it to the order of
// the dialog's direct children. Starting at Cancel is why it heads the expected list.
TEST(TfrmParametersControls, TabOrderGoesGroupByGroup) {
    PropertiesDialogFixture h;
    h.Show();
    // Every widget that takes focus by Tab, named by the dialog's child that
    // holds it (its group, or itself), in the order Tab reaches them.
    QWidget* start = h.Button("btnCancel");
    std::vector<std::string> order;
    QWidget* widget = start;
    do {
        // The chain also holds widgets that don't take focus by Tab and may hold some from other
        // windows, such as a list's popup. The window test also ensures that the climb below ends
        // at the dialog.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->window() == &h.dialog) {
            QWidget* top = widget;
            while (top->parentWidget() != &h.dialog)
                top = top->parentWidget();
            const std::string name = top->objectName().toStdString();
            // Merges neighbours only. Several controls of one group in a row give one entry, but a
            // group that is left and entered again appears twice and fails the comparison.
            if (order.empty() || order.back() != name)
                order.push_back(name);
        }
        widget = widget->nextInFocusChain();
    } while (widget != start && widget != nullptr);
    const std::vector<std::string> expected = {
        "btnCancel",           "grpboxKeyRollover", "gboxLED1", "gboxCharPacing",
        "grpboxDownloadDelay", "gboxRs232",         "btnApply", "btnOK",
        "gboxHostMode",        "gboxLED2",          "gboxLED3"};
    EXPECT_EQ(order, expected);
}

// Runs the model's own Initialize() and expects the default Shown, which ties the fixture's
// defaults to those of a new definition.
TEST(TfrmParametersShowing, NewDefinition) {
    PropertiesDialogFixture h;
    h.keypad.Initialize();
    h.Show();
    EXPECT_EQ(h.Now(), Shown{}); // CDC, S/N 1 enabled, LEDs 3/0/0, 2, 2, 10, 9600, 8,N,1
    EXPECT_EQ(h.dialog.hostType(), kHostTypeSerial);
    EXPECT_EQ(h.Led(1, 3)->text(), "Power Indicator");
    EXPECT_EQ(h.Led(2, 0)->text(), "Led OFF");
    EXPECT_EQ(h.changesMarked, 0);
}

TEST(TfrmParametersShowing, LoadsTheModel) {
    struct Case {
        const char* name;
        Props props;
        Shown shown;
        std::int32_t hostType;
    };
    // Both helpers begin with the defaults, so a row lists only what differs. A field changed in
    // the model but missing from the expected side has to come out as its default.
    auto props = [](auto change) {
        Props p;
        change(p);
        return p;
    };
    auto shown = [](auto change) {
        Shown s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"OstrelPro mode", props([](Props& p) { p.opMode = 0x20; }), shown([](Shown& s) {
             s.hostMode = "OstrelPro";
             s.serialNoEnabled = false;
         }),
         kHostTypeSerial},
        {"keyboard mode with its LED choices", props([](Props& p) {
             // These are keyboard choices already and are shown as stored; translation belongs to
             // a switch made in the dialog, not to loading.
             p.opMode = 0x30;
             p.leds = {6, 4, 5};
             p.serialNo = 4321;
         }),
         shown([](Shown& s) {
             s.hostMode = "HID";
             s.serialNoEnabled = false;
             // The number is loaded into the field even though the keyboard mode disables it.
             s.serialNo = 4321;
             s.leds = {6, 4, 5};
             s.ledLooks = "keyboard";
         }),
         kHostTypeKeyboard},
        {"USB CDC 0x70 as the default mode", props([](Props& p) { p.opMode = 0x70; }), Shown{},
         kHostTypeSerial},
        {"RS232 keyboard 0x10 as the default mode", props([](Props& p) { p.opMode = 0x10; }),
         Shown{}, kHostTypeSerial},
        {"every value at the ends of its range", props([](Props& p) {
             p.rollover = 6;
             p.pacing = 200;
             p.delay = 0;
             p.baud = 8;
             p.wordFormat = 6;
             p.serialNo = 9999;
             p.leds = {0, 3, 1};
         }),
         shown([](Shown& s) {
             s.rollover = 6;
             s.pacing = 200;
             s.delay = 0;
             s.baud = "31.25k";
             s.wordFormat = "7,O,1";
             s.serialNo = 9999;
             s.leds = {0, 3, 1};
         }),
         kHostTypeSerial},
        {"values past the ranges held at their ends", props([](Props& p) {
             // Shown at the nearest end of the range: 0 as 1, 255 as 200, 5000 as 200 and -3 as 0.
             // The model keeps the odd values until Apply, as the last check of the loop confirms.
             p.rollover = 0;
             p.pacing = 255;
             p.delay = 5000;
             p.serialNo = -3;
         }),
         shown([](Shown& s) {
             s.rollover = 1;
             s.pacing = 200;
             s.delay = 200;
             s.serialNo = 0;
         }),
         kHostTypeSerial},
        {"7,N,1 and 1200", props([](Props& p) {
             // Format 0 is the second list item, "7,N,1", so the item has to be found by its value
             // and not by its position.
             p.wordFormat = 0;
             p.baud = 0;
         }),
         shown([](Shown& s) {
             s.wordFormat = "7,N,1";
             s.baud = "1200";
         }),
         kHostTypeSerial},
        {"7,E,1", props([](Props& p) { p.wordFormat = 2; }),
         shown([](Shown& s) { s.wordFormat = "7,E,1"; }), kHostTypeSerial},
        {"a word format of stray bits by its bits", props([](Props& p) { p.wordFormat = 0x0E; }),
         Shown{}, kHostTypeSerial},
        {"a baud rate past the list shows none", props([](Props& p) { p.baud = 9; }),
         shown([](Shown& s) { s.baud = "-"; }), kHostTypeSerial},
        {"a serial-mode LED on a keyboard-only choice stays, unseen", props([](Props& p) {
             p.leds = {5, 3, 0};
         }),
         shown([](Shown& s) {
             // Choice 5 is offered only in keyboard mode. It stays checked while hidden, so the
             // stored value is not replaced by a different one on loading.
             s.leds = {5, 3, 0};
         }),
         kHostTypeSerial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertiesDialogFixture h(c.props);
        h.Show();
        EXPECT_EQ(h.Now(), c.shown);
        EXPECT_EQ(h.dialog.hostType(), c.hostType);
        EXPECT_EQ(Props::Of(h.keypad), c.props) << "showing changes nothing in the model";
    }
}

// Reuses one dialog for a keyboard definition and then a serial one. Anything the second load
// skips would show as a leftover, such as keyboard captions or the rollover of 5, where the
// defaults expect 2.
TEST(TfrmParametersShowing, EachShowingReloadsEveryControl) {
    Props hid;
    hid.opMode = 0x30;
    hid.leds = {4, 1, 2};
    hid.rollover = 5;
    PropertiesDialogFixture h(hid);
    h.Show();
    ASSERT_EQ(h.Now().ledLooks, "keyboard");

    Props serial;
    serial.opMode = 0x20;
    serial.leds = {2, 0, 1};
    serial.baud = 6;
    serial.StoreIn(h.keypad);
    h.Show();
    Shown expected;
    expected.hostMode = "OstrelPro";
    expected.serialNoEnabled = false;
    expected.leds = {2, 0, 1};
    expected.baud = "57.6k";
    EXPECT_EQ(h.Now(), expected);
    EXPECT_EQ(h.dialog.hostType(), kHostTypeSerial);
}

TEST(TfrmParametersShowing, AnLedBehaviourWithoutAChoiceKeepsThePreviousOne) {
    Props props;
    props.leds = {2, 1, 3};
    PropertiesDialogFixture h(props);
    h.Show();
    // The cast puts in a number that no button stands for. With nothing to check, loading leaves
    // the group as it was, so LED 1 still shows 2 and LED 2 still shows 1 from the first showing.
    h.keypad.setLED1Behavior(static_cast<TLEDBehavior>(7));
    h.keypad.setLED2Behavior(static_cast<TLEDBehavior>(200));
    h.Show();
    EXPECT_EQ(h.Now().leds, (std::array<int, 3>{2, 1, 3}));

    // On a dialog never shown before nothing is chosen.
    props.leds = {7, 0, 0};
    PropertiesDialogFixture fresh(props);
    fresh.Show();
    // -1 means that no button of the group is checked.
    EXPECT_EQ(fresh.Now().leds, (std::array<int, 3>{-1, 0, 0}));
}

TEST(TfrmParametersShowing, Led2And3ExistOnlyOnThe48KeyLayout) {
    // One dialog through the layouts in turn, as the user switches them
    // between showings.
    struct Step {
        int layout;
        bool led2And3;
    };
    PropertiesDialogFixture h;
    // Goes 24, 48, 24 so that both directions are covered: the groups must be enabled on the way
    // up and disabled again on the way down.
    for (const Step& step : {Step{24, false}, Step{48, true}, Step{24, false}}) {
        SCOPED_TRACE(step.layout);
        h.setLayout(step.layout);
        h.Show();
        EXPECT_TRUE(h.Find<QGroupBox>("gboxLED1")->isEnabled());
        for (int led = 2; led <= 3; ++led) {
            EXPECT_EQ(h.Find<QGroupBox>(QStringLiteral("gboxLED%1").arg(led))->isEnabled(),
                      step.led2And3)
                << led;
            // A disabled group box disables its children in Qt, but an enabled one doesn't enable
            // a button that was disabled by itself. Checking the buttons too catches that.
            for (int index = 0; index < kLedChoiceCount; ++index)
                EXPECT_EQ(h.Led(led, index)->isEnabled(), step.led2And3) << led << '/' << index;
        }
        for (int index = 0; index < kLedChoiceCount; ++index)
            EXPECT_TRUE(h.Led(1, index)->isEnabled()) << index;
        EXPECT_FALSE(h.Button("btnApply")->isEnabled());
    }
}

// Loading sets the same controls a user edits, and their change signals fire in both cases. Values
// away from the defaults make sure those signals occur, and neither button may react to them.
TEST(TfrmParametersShowing, NeverEnablesApplyOrOK) {
    Props props;
    props.opMode = 0x30;
    props.leds = {6, 5, 4};
    props.rollover = 1;
    props.pacing = 100;
    props.delay = 50;
    props.baud = 7;
    props.wordFormat = 2;
    props.serialNo = 77;
    PropertiesDialogFixture h(props, 24);
    h.Show();
    EXPECT_FALSE(h.Button("btnApply")->isEnabled());
    EXPECT_FALSE(h.Button("btnOK")->isEnabled());

    // Every control changes on the next showing, in the other host kind.
    Props{}.StoreIn(h.keypad);
    h.setLayout(48);
    h.Show();
    // The default Shown has Apply and OK disabled, so this one comparison covers the buttons as
    // well as the values.
    EXPECT_EQ(h.Now(), Shown{});
    EXPECT_EQ(h.changesMarked, 0);
}

} // namespace
} // namespace tarvo::test
