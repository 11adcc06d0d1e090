// The properties dialog's handlers: changes, host mode switches, Apply, OK
// and Cancel.
#include "tests/editor/properties/PropertiesDialogFixture.h"

#include "tests/support/QtPrinting.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using Action = std::function<void(PropertiesDialogFixture&)>;

// Starts from the defaults and lets the callback overwrite only the fields that matter, so a table
// row states just its differences. With([](Props& p) { p.baud = 255; }) equals Props{} in
// everything but the baud rate.
Props With(const std::function<void(Props&)>& change) {
    Props p;
    change(p);
    return p;
}

// Makes one change per fresh dialog, so a handler that fails to enable the buttons can't hide
// behind another control's change. The new value has to differ from the loaded one, since Qt's
// spin boxes and lists emit no change signal when set to what they already hold: the delay goes
// from 10 to 20, the baud rate from index 3 to 5.
TEST(TfrmParametersEditing, EveryChangeEnablesApplyAndOK) {
    struct Case {
        const char* name;
        Action change;
    };
    const Case cases[] = {
        {"rollover", [](PropertiesDialogFixture& h) { h.Spin("spinRollover")->stepUp(); }},
        {"pacing", [](PropertiesDialogFixture& h) { h.Spin("spinCharacterPacing")->stepUp(); }},
        {"delay", [](PropertiesDialogFixture& h) { h.Spin("spinDownloadDelay")->setValue(20); }},
        {"baud rate",
         [](PropertiesDialogFixture& h) { h.List("cboxBaudRate")->setCurrentIndex(5); }},
        {"word format",
         [](PropertiesDialogFixture& h) { h.List("cboxWordFormat")->setCurrentIndex(2); }},
        {"LED 1", [](PropertiesDialogFixture& h) { h.ClickLed(1, 0); }},
        {"LED 3", [](PropertiesDialogFixture& h) { h.ClickLed(3, 2); }},
        {"serial number",
         [](PropertiesDialogFixture& h) { h.Spin("spinCdcSerialNo")->setValue(9); }},
        {"OstrelPro mode", [](PropertiesDialogFixture& h) { h.Click("rbHostOstrelPro"); }},
        {"keyboard mode", [](PropertiesDialogFixture& h) { h.Click("rbHostHID"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertiesDialogFixture h;
        h.Show();
        c.change(h);
        EXPECT_TRUE(h.Button("btnApply")->isEnabled());
        EXPECT_TRUE(h.Button("btnOK")->isEnabled());
        EXPECT_EQ(h.changesMarked, 0);
        EXPECT_EQ(Props::Of(h.keypad), Props{}) << "nothing is stored before Apply";
    }
}

// A default definition loads with LED 1 on choice 3 and the default CDC mode chosen. Qt emits
// clicked even for a radio button that is already checked, so a click by itself must not count as
// a change.
TEST(TfrmParametersEditing, ClickingTheChosenLedChangesNothing) {
    PropertiesDialogFixture h;
    h.Show();
    h.ClickLed(1, 3);
    h.Click("rbHostDefaultCDC");
    EXPECT_FALSE(h.Button("btnApply")->isEnabled());
    EXPECT_FALSE(h.Button("btnOK")->isEnabled());
}

// Choosing a mode of the other host kind maps the LED choices by meaning. Serial 1, 2 and 3 become
// keyboard 3, 4 and 5, and 0 stays 0. On the way back 3, 4 and 5 become 1, 2 and 3, while keyboard
// 1, 2 and 6 have no serial counterpart and become 0. So {3, 6, 2} turns into {1, 0, 0}.
TEST(TfrmParametersEditing, HostModeSwitchesTranslateTheLedChoices) {
    struct Case {
        const char* name;
        int opMode;
        std::array<int, 3> ledsBefore;
        // Pressed in order, since a later translation works on the result of the earlier one: {0,
        // 2, 0} goes to {0, 4, 0}, back to {0, 2, 0} and again to {0, 4, 0}.
        std::vector<const char*> clicks;
        std::array<int, 3> ledsAfter;
        const char* looks;
        // True only for the default CDC mode. OstrelPro is a serial mode too, yet its serial
        // number field is disabled.
        bool serialNoEnabled;
        std::int32_t hostType;
        // Stands for both Apply and OK. It tells that something was changed, not that the end
        // state differs: going to the keyboard and back ends on the loaded values and still leaves
        // the buttons enabled.
        bool applyEnabled;
    };
    const Case cases[] = {
        {"to the keyboard: level indicator moves to its keyboard place",
         0x00,
         {1, 0, 0},
         {"rbHostHID"},
         {3, 0, 0},
         "keyboard",
         false,
         kHostTypeKeyboard,
         true},
        {"to the keyboard: every serial meaning kept",
         0x00,
         {1, 2, 3},
         {"rbHostHID"},
         {3, 4, 5},
         "keyboard",
         false,
         kHostTypeKeyboard,
         true},
        {"from OstrelPro to the keyboard",
         0x20,
         {3, 2, 0},
         {"rbHostHID"},
         {5, 4, 0},
         "keyboard",
         false,
         kHostTypeKeyboard,
         true},
        {"back to serial: Scroll Lock and Num Lock go off",
         0x30,
         {3, 6, 2},
         {"rbHostDefaultCDC"},
         {1, 0, 0},
         "serial",
         true,
         kHostTypeSerial,
         true},
        {"back to serial: power and macro control kept, Caps Lock off",
         0x30,
         {5, 4, 1},
         {"rbHostOstrelPro"},
         {3, 2, 0},
         "serial",
         false,
         kHostTypeSerial,
         true},
        {"between the serial modes nothing moves",
         0x00,
         {1, 2, 3},
         {"rbHostOstrelPro"},
         {1, 2, 3},
         "serial",
         false,
         kHostTypeSerial,
         true},
        {"and back to the default mode",
         0x20,
         {1, 2, 3},
         {"rbHostDefaultCDC"},
         {1, 2, 3},
         "serial",
         true,
         kHostTypeSerial,
         true},
        {"there and back again",
         0x00,
         {1, 2, 3},
         {"rbHostHID", "rbHostDefaultCDC"},
         {1, 2, 3},
         "serial",
         true,
         kHostTypeSerial,
         true},
        {"keyboard, OstrelPro, keyboard",
         0x00,
         {0, 2, 0},
         {"rbHostHID", "rbHostOstrelPro", "rbHostHID"},
         {0, 4, 0},
         "keyboard",
         false,
         kHostTypeKeyboard,
         true},
        {"clicking the chosen keyboard mode does nothing",
         0x30,
         {1, 2, 6},
         {"rbHostHID"},
         {1, 2, 6},
         "keyboard",
         false,
         kHostTypeKeyboard,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertiesDialogFixture h(With([&](Props& p) {
            p.opMode = c.opMode;
            p.leds = c.ledsBefore;
        }));
        h.Show();
        for (const char* button : c.clicks)
            h.Click(button);
        const Shown now = h.Now();
        EXPECT_EQ(now.leds, c.ledsAfter);
        EXPECT_EQ(now.ledLooks, c.looks);
        EXPECT_EQ(now.serialNoEnabled, c.serialNoEnabled);
        EXPECT_EQ(h.dialog.hostType(), c.hostType);
        EXPECT_EQ(now.applyEnabled, c.applyEnabled);
        EXPECT_EQ(now.okEnabled, c.applyEnabled);
    }
}

// Both host kinds share the radio buttons and only swap captions. Choice 3 reads "Power Indicator"
// in the serial modes and "Level Indicator" here, so a choice number means nothing without its
// host kind. LED 1 starts on serial 1, which translates to 3.
TEST(TfrmParametersEditing, KeyboardModeShowsItsCaptions) {
    PropertiesDialogFixture h(With([](Props& p) { p.leds = {1, 0, 0}; }));
    h.Show();
    h.Click("rbHostHID");
    EXPECT_EQ(h.Led(1, 3)->text(), "Level Indicator");
    EXPECT_TRUE(h.Led(1, 3)->isChecked());
    EXPECT_EQ(h.Led(2, 1)->text(), "Caps Lock");
    EXPECT_EQ(h.Led(3, 6)->text(), "Scroll Lock");
    // isVisible() is true in Qt only when the parents are shown as well, so this check needs the
    // Show() above.
    EXPECT_TRUE(h.Led(3, 6)->isVisible());
}

// Compares the whole model after Apply, so a field touched by accident fails the row as surely as
// one stored wrongly. Rows without an edit show what loading and applying alone do to the values.
TEST(TfrmParametersApply, StoresWhatTheControlsShow) {
    struct Case {
        const char* name;
        Props before;
        int layout;
        Action edit;
        Props after;
    };
    const Case cases[] = {
        {"7,O,1 and 31.25k", Props{}, 48,
         [](PropertiesDialogFixture& h) {
             h.List("cboxWordFormat")->setCurrentIndex(3);
             h.List("cboxBaudRate")->setCurrentIndex(8);
         },
         With([](Props& p) {
             // List position and stored format differ: item 3, "7,O,1", is stored as 6. The baud
             // rate is stored as its position, 8 for "31.25k".
             p.wordFormat = 6;
             p.baud = 8;
         })},
        {"0x70 shown as the default mode is stored as 0x00",
         With([](Props& p) { p.opMode = 0x70; }), 48, nullptr, Props{}},
        {"serial number set before choosing the keyboard mode", Props{}, 48,
         [](PropertiesDialogFixture& h) {
             h.Spin("spinCdcSerialNo")->setValue(1234);
             h.Click("rbHostHID");
         },
         With([](Props& p) {
             p.serialNo = 1234;
             p.opMode = 0x30;
             p.leds = {5, 0, 0};
         })},
        {"serial number kept while the keyboard mode is chosen", With([](Props& p) {
             // The LEDs keep the default {3, 0, 0} through this row: a model already in keyboard
             // mode is not translated when it is loaded or applied.
             p.opMode = 0x30;
             p.serialNo = 1234;
         }),
         48, nullptr, With([](Props& p) {
             p.opMode = 0x30;
             p.serialNo = 1234;
         })},
        {"every control", Props{}, 48,
         [](PropertiesDialogFixture& h) {
             h.Spin("spinRollover")->setValue(6);
             h.Spin("spinCharacterPacing")->setValue(30);
             h.Spin("spinDownloadDelay")->setValue(200);
             h.List("cboxBaudRate")->setCurrentIndex(0);
             h.List("cboxWordFormat")->setCurrentIndex(2);
             h.Click("rbHostOstrelPro");
             // The OstrelPro click above has disabled this field, but setValue() works on a
             // disabled spin box too, and the value is stored all the same.
             h.Spin("spinCdcSerialNo")->setValue(0);
             h.ClickLed(1, 0);
             h.ClickLed(2, 2);
             h.ClickLed(3, 1);
         },
         With([](Props& p) {
             p.rollover = 6;
             p.pacing = 30;
             p.delay = 200;
             p.baud = 0;
             p.wordFormat = 2;
             p.opMode = 0x20;
             p.serialNo = 0;
             p.leds = {0, 2, 1};
         })},
        {"LED 2 and 3 taken from their disabled groups", With([](Props& p) {
             p.leds = {1, 2, 3};
         }),
         24, [](PropertiesDialogFixture& h) { h.Click("rbHostHID"); }, With([](Props& p) {
             // Translating and storing don't depend on the groups being enabled, so 2 and 3 become
             // 4 and 5 even on the 24-key layout.
             p.leds = {3, 4, 5};
             p.opMode = 0x30;
         })},
        {"values past the ranges stored as shown", With([](Props& p) {
             p.rollover = 9;
             p.pacing = 201;
             p.delay = -1;
             p.serialNo = 10000;
         }),
         48, nullptr, With([](Props& p) {
             // The spin boxes hold a value at the nearest end of their range and Apply writes that
             // back: 9 becomes 6, 201 becomes 200, -1 becomes 0 and 10000 becomes 9999. Applying
             // without an edit can therefore change the model.
             p.rollover = 6;
             p.pacing = 200;
             p.delay = 0;
             p.serialNo = 9999;
         })},
        {"no baud rate shown stores 255", With([](Props& p) { p.baud = 12; }), 48, nullptr,
         With([](Props& p) { p.baud = 255; })},
        {"a word format of stray bits stored as its item's value",
         With([](Props& p) { p.wordFormat = 0x0F; }), 48, nullptr, Props{}},
        {"an LED behaviour with no choice stored as off", With([](Props& p) {
             p.leds = {9, 0, 0};
         }),
         48, nullptr, With([](Props& p) {
             // No button stands for 9, so on a fresh dialog none is checked, and Apply writes 0
             // for that.
             p.leds = {0, 0, 0};
         })},
        {"the command prefix is not offered and stays", With([](Props& p) { p.cmdPrefix = 0x23; }),
         48, nullptr, With([](Props& p) { p.cmdPrefix = 0x23; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertiesDialogFixture h(c.before, c.layout);
        h.Show();
        if (c.edit)
            c.edit(h);
        // Apply stores the controls even when it is disabled.
        h.dialog.btnApplyClick();
        EXPECT_EQ(Props::Of(h.keypad), c.after);
        // Only a value that changed marks the definition.
        EXPECT_EQ(h.changesMarked, c.after == c.before ? 0 : 1);
        EXPECT_FALSE(h.Button("btnApply")->isEnabled());
        EXPECT_TRUE(h.dialog.isVisible()) << "Apply leaves the dialog open";
    }
}

// Cancel drops only what was edited since the last Apply: the word format and baud rate stay in
// the model, the later rollover of 4 does not reach it, and the mark count remains 1.
TEST(TfrmParametersApply, ThenCancelKeepsWhatWasApplied) {
    PropertiesDialogFixture h;
    h.Show();
    h.List("cboxWordFormat")->setCurrentIndex(3);
    h.List("cboxBaudRate")->setCurrentIndex(8);
    h.Click("btnApply");
    EXPECT_EQ(h.keypad.WordFormat(), 6);
    EXPECT_EQ(h.keypad.BaudRate(), 8);
    EXPECT_EQ(h.changesMarked, 1);
    EXPECT_FALSE(h.Button("btnApply")->isEnabled());
    EXPECT_TRUE(h.Button("btnOK")->isEnabled());

    // This edit enables Apply again. Cancel leaves the button that way, which is why the next
    // showing expects it enabled.
    h.Spin("spinRollover")->setValue(4);
    h.Click("btnCancel");
    EXPECT_FALSE(h.dialog.isVisible());
    EXPECT_EQ(h.dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Props::Of(h.keypad), With([](Props& p) {
                  p.wordFormat = 6;
                  p.baud = 8;
              }));
    EXPECT_EQ(h.changesMarked, 1);

    // Apply and OK keep their state into the next showing.
    h.Show();
    Shown expected;
    expected.wordFormat = "7,O,1";
    expected.baud = "31.25k";
    expected.applyEnabled = true;
    expected.okEnabled = true;
    EXPECT_EQ(h.Now(), expected);
}

// The host mode is switched last, so Cancel has translated LED choices and keyboard captions to
// discard besides the plain values.
TEST(TfrmParametersCancel, ChangesNothing) {
    const Props before = With([](Props& p) {
        p.leds = {1, 2, 0};
        p.serialNo = 55;
    });
    PropertiesDialogFixture h(before);
    h.Show();
    // Taken before the edits, as the state the second showing has to bring back.
    const Shown shown = h.Now();
    h.Spin("spinRollover")->setValue(5);
    h.Spin("spinCharacterPacing")->setValue(8);
    h.Spin("spinDownloadDelay")->setValue(0);
    h.Spin("spinCdcSerialNo")->setValue(56);
    h.List("cboxBaudRate")->setCurrentIndex(1);
    h.List("cboxWordFormat")->setCurrentIndex(1);
    h.ClickLed(3, 3);
    h.Click("rbHostHID");
    h.Click("btnCancel");

    EXPECT_FALSE(h.dialog.isVisible());
    EXPECT_EQ(h.dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Props::Of(h.keypad), before);
    EXPECT_EQ(h.changesMarked, 0);

    // The next showing has forgotten the changes.
    h.Show();
    Shown expected = shown;
    expected.applyEnabled = true;
    expected.okEnabled = true;
    EXPECT_EQ(h.Now(), expected);
    EXPECT_EQ(h.dialog.hostType(), kHostTypeSerial);
}

TEST(TfrmParametersOK, AppliesAndCloses) {
    struct Case {
        const char* name;
        Action before;
        int changesMarked;
    };
    const Case cases[] = {
        {"after a change", [](PropertiesDialogFixture& h) { h.Spin("spinRollover")->setValue(4); },
         1},
        // OK stores the same values again: nothing more to save.
        {"after Apply, with Apply disabled",
         [](PropertiesDialogFixture& h) {
             h.Spin("spinRollover")->setValue(4);
             h.Click("btnApply");
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertiesDialogFixture h;
        h.Show();
        c.before(h);
        h.Click("btnOK");
        EXPECT_FALSE(h.dialog.isVisible());
        EXPECT_EQ(h.dialog.result(), QDialog::Accepted);
        EXPECT_EQ(h.keypad.KeyRollOver(), 4);
        // In the second row Apply has already counted the rollover change, so OK must add nothing
        // to it.
        EXPECT_EQ(h.changesMarked, c.changesMarked);
        EXPECT_FALSE(h.Button("btnApply")->isEnabled());
        EXPECT_TRUE(h.Button("btnOK")->isEnabled()) << "nothing disables OK again";
    }
}

TEST(TfrmParametersOK, MarksChangesOnlyWhenAValueChanged) {
    // Apply, then OK in a later showing without touching anything; and a value
    // changed and changed back before OK.
    PropertiesDialogFixture h;
    h.Show();
    h.Spin("spinDownloadDelay")->setValue(20);
    h.Click("btnApply");
    EXPECT_EQ(h.changesMarked, 1);
    h.Click("btnCancel");
    for (int showing = 0; showing < 2; ++showing) {
        h.Show();
        // A click on a disabled Qt button does nothing, so the test stops here rather than go on
        // with a dialog that stays open.
        ASSERT_TRUE(h.Button("btnOK")->isEnabled());
        h.Click("btnOK");
        EXPECT_EQ(h.dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(h.changesMarked, 1);

    h.Show();
    // 2 is the loaded rollover and 3 the loaded LED 1 choice, so both pairs of edits end where
    // they began. OK then stores equal values, and the count stays at 1.
    h.Spin("spinRollover")->setValue(5);
    h.Spin("spinRollover")->setValue(2);
    h.ClickLed(1, 1);
    h.ClickLed(1, 3);
    h.Click("btnOK");
    EXPECT_EQ(h.changesMarked, 1);
    EXPECT_EQ(h.keypad.DownloadDelay(), 20);
}

TEST(TfrmParametersOK, EndsTheModalShowing) {
    // As the main window runs it: exec loads the model, and OK ends exec.
    PropertiesDialogFixture h(With([](Props& p) { p.opMode = 0x30; }));
    // Queued before exec() because exec() blocks until the dialog closes; the timer fires inside
    // its event loop, once the dialog is shown. If OK did not close the dialog, exec() would not
    // return.
    QTimer::singleShot(0, &h.dialog, [&h] {
        EXPECT_EQ(h.Now().hostMode, "HID");
        h.Click("rbHostOstrelPro");
        h.Click("btnOK");
    });
    EXPECT_EQ(h.dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(h.keypad.OpMode(), 0x20);
    // One mark for the whole store, although two values change: the mode from 0x30 to 0x20 and LED
    // 1 from keyboard 3 to serial 1.
    EXPECT_EQ(h.changesMarked, 1);
}

} // namespace
} // namespace tarvo::test
