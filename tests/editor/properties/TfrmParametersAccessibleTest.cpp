// The properties dialog as a screen reader finds it: fields named by their
// labels or group titles, and the focus on a control that means something
// when the dialog opens.
#include "tests/editor/properties/PropertiesDialogFixture.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <string>

namespace tarvo::test {
namespace {

// The text of the label that labels `control`, empty without one.
std::string LabelOf(QAccessibleInterface* control) {
    for (const auto& [other, relation] : control->relations(QAccessible::Label))
        return other->text(QAccessible::Name).toStdString();
    return {};
}

// A closed list's own name is the platform's choice (its current item on
// Linux, its label on Windows); a screen reader names it by the label the list
// is labelled by, which is what is checked for it.
TEST(TfrmParametersAccessible, FieldsAreNamedByTheirCaptions) {
    PropertiesDialogFixture h;
    h.Show();
    struct NameCase {
        const char* objectName;
        const char* name;  // empty: not checked
        const char* label; // empty: not checked
        QAccessible::Role role;
    };
    const NameCase cases[] = {
        {"cboxBaudRate", "", "Baud Rate :", QAccessible::ComboBox},
        {"cboxWordFormat", "", "Word Format :", QAccessible::ComboBox},
        {"spinRollover", "Key Rollover", "", QAccessible::SpinBox},
        {"spinCharacterPacing", "Character Pacing", "Pacing (ms):", QAccessible::SpinBox},
        {"spinDownloadDelay", "Download Delay", "Delay (ms):", QAccessible::SpinBox},
        {"spinCdcSerialNo", "CDC S/N:", "CDC S/N:", QAccessible::SpinBox},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.objectName);
        QAccessibleInterface* control =
            QAccessible::queryAccessibleInterface(h.Find<QWidget>(c.objectName));
        ASSERT_NE(control, nullptr);
        if (*c.name != '\0') {
            EXPECT_EQ(control->text(QAccessible::Name).toStdString(), c.name);
        }
        EXPECT_EQ(control->role(), c.role);
        if (*c.label != '\0') {
            EXPECT_EQ(LabelOf(control), c.label);
        }
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(h.Spin("spinRollover"))
                  ->valueInterface()
                  ->currentValue()
                  .toInt(),
              2);
}

TEST(TfrmParametersAccessible, OpensWithTheFocusOnTheChosenLed1Mode) {
    Props props;
    props.leds = {2, 0, 0};
    PropertiesDialogFixture h(props);
    h.Show();
    const int chosen = h.SelectedLed(1);
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(h.dialog.focusWidget(), h.Led(1, chosen));

    // Shown again after another choice, the focus follows it.
    h.keypad.setLED1Behavior(static_cast<TLEDBehavior>(0));
    h.Show();
    ASSERT_NE(h.SelectedLed(1), chosen);
    EXPECT_EQ(h.dialog.focusWidget(), h.Led(1, h.SelectedLed(1)));
}

TEST(TfrmParametersAccessible, OpensOnTheFirstFieldWhenNoLed1ModeIsChosen) {
    Props props;
    props.leds = {7, 0, 0};
    PropertiesDialogFixture h(props);
    h.Show();
    ASSERT_EQ(h.SelectedLed(1), -1);
    EXPECT_EQ(h.dialog.focusWidget(), h.Spin("spinRollover"));
}

} // namespace
} // namespace tarvo::test
