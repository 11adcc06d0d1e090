/*
 * Feeds chosen property values to a keypad model, opens the real dialog on it and turns both sides
 * into plain values that tests can compare. Props goes into the model through StoreIn and comes
 * back through Of, while Shown is read from the widgets by Now. A test builds the fixture, calls
 * Show, clicks or edits widgets, then compares Now with a Shown and Props::Of with a Props. A
 * value put into the model by hand needs another Show before the widgets are read.
 */
#pragma once

// The properties dialog on a model of its own, driven through its widgets by
// object name, with readable snapshots of what it shows and what the model
// holds.

#include "editor/model/KeypadClass.h"
#include "editor/properties/PropertiesMapping.h"
#include "editor/properties/TfrmParameters.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

namespace tarvo::test {

// The keypad-wide properties of a model.
struct Props {
    // These defaults pair with those of Shown: baud 3 is the list entry "9600", op mode 0x00 is
    // the CDC host, and the LED choices 3, 0, 0 are the same numbers on both sides.
    int rollover = 2;
    int pacing = 2;
    int delay = 10;
    std::array<int, 3> leds{3, 0, 0};
    int baud = 3;
    int wordFormat = 8;
    int opMode = 0x00;
    int serialNo = 1;
    // Has no counterpart in Shown, so a test sees it through the model alone.
    int cmdPrefix = 0x40;

    // The values are matched to the fields by position. Two int fields swapped in the struct would
    // still compile and be filled with each other's values.
    static Props Of(const TKeypadClass& keypad) {
        return {keypad.KeyRollOver(),
                keypad.CharacterPacing(),
                keypad.DownloadDelay(),
                {keypad.LED1Behavior(), keypad.LED2Behavior(), keypad.LED3Behavior()},
                keypad.BaudRate(),
                keypad.WordFormat(),
                keypad.OpMode(),
                keypad.CdcSerialNo(),
                keypad.CmdPrefix()};
    }
    // The casts to eight bits wrap before the setter sees the value: 256 would be passed as 0. LED
    // numbers are cast unchecked, which lets a test store 7, a behaviour the dialog has no choice
    // for.
    void StoreIn(TKeypadClass& keypad) const {
        keypad.setKeyRollOver(static_cast<std::uint8_t>(rollover));
        keypad.setCharacterPacing(static_cast<std::uint8_t>(pacing));
        keypad.setDownloadDelay(delay);
        keypad.setLED1Behavior(static_cast<TLEDBehavior>(leds[0]));
        keypad.setLED2Behavior(static_cast<TLEDBehavior>(leds[1]));
        keypad.setLED3Behavior(static_cast<TLEDBehavior>(leds[2]));
        keypad.setBaudRate(static_cast<std::uint8_t>(baud));
        keypad.setWordFormat(static_cast<std::uint8_t>(wordFormat));
        keypad.setOpMode(static_cast<std::uint8_t>(opMode));
        keypad.setCdcSerialNo(serialNo);
        keypad.setCmdPrefix(static_cast<std::uint8_t>(cmdPrefix));
    }
    // Compares all fields, so a new one is included by itself, but it must be added by hand to Of,
    // StoreIn and PrintTo.
    friend bool operator==(const Props&, const Props&) = default;
};

// GoogleTest finds this by its name and argument type and uses it when a comparison fails.
// std::hex stays in force on a stream, hence the std::dec right after the op mode: 0x30 prints as
// 0x30, and a prefix of 0x40 as 64.
inline void PrintTo(const Props& p, std::ostream* out) {
    *out << "{rollover " << p.rollover << ", pacing " << p.pacing << ", delay " << p.delay
         << ", leds " << p.leds[0] << '/' << p.leds[1] << '/' << p.leds[2] << ", baud " << p.baud
         << ", word format " << p.wordFormat << ", op mode 0x" << std::hex << p.opMode << std::dec
         << ", S/N " << p.serialNo << ", prefix " << p.cmdPrefix << '}';
}

// What the dialog shows. "-" stands for no selection; ledLooks is "serial"
// or "keyboard" when all three LED groups look that way, else "mixed".
struct Shown {
    std::string hostMode = "CDC";
    bool serialNoEnabled = true;
    int serialNo = 1;
    // The checked choice of each group, or -1 where none is checked.
    std::array<int, 3> leds{3, 0, 0};
    std::string ledLooks = "serial";
    int rollover = 2;
    int pacing = 2;
    int delay = 10;
    std::string baud = "9600";
    std::string wordFormat = "8,N,1";
    bool applyEnabled = false;
    bool okEnabled = false;
    friend bool operator==(const Shown&, const Shown&) = default;
};

inline void PrintTo(const Shown& s, std::ostream* out) {
    *out << "{host " << s.hostMode << ", S/N " << s.serialNo
         << (s.serialNoEnabled ? " enabled" : " disabled") << ", leds " << s.leds[0] << '/'
         << s.leds[1] << '/' << s.leds[2] << " (" << s.ledLooks << "), rollover " << s.rollover
         << ", pacing " << s.pacing << ", delay " << s.delay << ", " << s.baud << ", "
         << s.wordFormat << ", apply " << s.applyEnabled << ", ok " << s.okEnabled << '}';
}

class PropertiesDialogFixture {
  public:
    // The dialog member is already built when this body runs, so the values reach the model after
    // the dialog's construction and before the first Show.
    explicit PropertiesDialogFixture(const Props& props = {}, int layout = 48) : layout_(layout) {
        props.StoreIn(keypad);
    }
    // Runs before the members are destroyed, so the dialog is hidden while the model and the
    // callbacks' data still exist.
    ~PropertiesDialogFixture() { dialog.hide(); }

    // Shows the dialog anew, as the main window does for every Properties command.
    void Show() {
        // Calling show on a visible widget does nothing in Qt, so without this a second Show would
        // not open the dialog anew.
        dialog.hide();
        dialog.show();
    }
    // Nothing is pushed to the dialog; it gets the new number the next time it calls its layout
    // callback.
    void setLayout(int layout) { layout_ = layout; }

    // The search covers nested children and needs both name and type to match. ADD_FAILURE records
    // the missing name but does not stop the test, and the caller then gets null.
    template <typename T> T* Find(const QString& name) {
        T* widget = dialog.findChild<T*>(name);
        if (widget == nullptr)
            ADD_FAILURE() << "no " << name.toStdString();
        return widget;
    }
    template <typename T> T* Find(const char* name) { return Find<T>(QString::fromLatin1(name)); }
    // Groups count from 1 and choices from 0, so Led(1, 3) looks for "rbLed1_State3".
    QRadioButton* Led(int led, int index) {
        return Find<QRadioButton>(QStringLiteral("rbLed%1_State%2").arg(led).arg(index));
    }
    QSpinBox* Spin(const char* name) { return Find<QSpinBox>(name); }
    QComboBox* List(const char* name) { return Find<QComboBox>(name); }
    QPushButton* Button(const char* name) { return Find<QPushButton>(name); }

    // A mouse click, as the user makes it: on a radio button's indicator,
    // since a short caption leaves the middle of the button empty.
    void Click(QAbstractButton* button) {
        const QPoint at = qobject_cast<QRadioButton*>(button) ? QPoint(6, button->height() / 2)
                                                              : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
    }
    void Click(const char* name) { Click(Find<QAbstractButton>(name)); }
    void ClickLed(int led, int index) { Click(Led(led, index)); }

    int SelectedLed(int led) {
        for (int index = 0; index < kLedChoiceCount; ++index)
            if (Led(led, index)->isChecked())
                return index;
        return -1;
    }

    // Tries the serial look, then the keyboard look. One button in any group with another caption
    // or visibility rules a look out, and when both are ruled out the answer is "mixed".
    std::string LedLooks() {
        for (bool keyboard : {false, true}) {
            const auto looks = LedChoiceLooks(keyboard);
            bool all = true;
            for (int led = 1; led <= 3; ++led) {
                for (int index = 0; index < kLedChoiceCount; ++index) {
                    const QRadioButton* button = Led(led, index);
                    const auto& look = looks[static_cast<std::size_t>(index)];
                    // isHidden tells whether the button itself was hidden; isVisible would also be
                    // false whenever the dialog is not on screen.
                    all = all && button->text() == QString::fromLatin1(look.caption) &&
                          button->isHidden() == !look.visible;
                }
            }
            if (all)
                return keyboard ? "keyboard" : "serial";
        }
        return "mixed";
    }

    Shown Now() {
        Shown s;
        s.hostMode = Find<QRadioButton>("rbHostDefaultCDC")->isChecked()  ? "CDC"
                     : Find<QRadioButton>("rbHostOstrelPro")->isChecked() ? "OstrelPro"
                     : Find<QRadioButton>("rbHostHID")->isChecked()       ? "HID"
                                                                          : "-";
        // Shown has one flag for the label and the spin box, so a difference between them is
        // reported here and the spin box's state is kept.
        const bool labelEnabled = Find<QLabel>("lblCdcSerialNo")->isEnabled();
        s.serialNoEnabled = Spin("spinCdcSerialNo")->isEnabled();
        EXPECT_EQ(labelEnabled, s.serialNoEnabled) << "the S/N label goes with its spin edit";
        s.serialNo = Spin("spinCdcSerialNo")->value();
        s.leds = {SelectedLed(1), SelectedLed(2), SelectedLed(3)};
        s.ledLooks = LedLooks();
        s.rollover = Spin("spinRollover")->value();
        s.pacing = Spin("spinCharacterPacing")->value();
        s.delay = Spin("spinDownloadDelay")->value();
        s.baud = ListText("cboxBaudRate");
        s.wordFormat = ListText("cboxWordFormat");
        s.applyEnabled = Button("btnApply")->isEnabled();
        s.okEnabled = Button("btnOK")->isEnabled();
        return s;
    }

    std::string ListText(const char* name) {
        QComboBox* list = List(name);
        return list->currentIndex() < 0 ? "-" : list->currentText().toStdString();
    }

    TKeypadClass keypad;
    // Goes up by one each time the dialog calls its second callback.
    int changesMarked = 0;

  private:
    int layout_;

  public:
    // Declared last on purpose of order: members are built in the order of declaration and
    // destroyed in reverse, so the model, the counter and the layout exist for as long as the
    // dialog that uses them.
    TfrmParameters dialog{keypad, [this] { return layout_; }, [this] { ++changesMarked; }};
};

} // namespace tarvo::test
