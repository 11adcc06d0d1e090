/*
 * Runs the properties dialog: it copies the keypad model into the controls at each showing, reacts
 * to edits, and writes the controls back on Apply or OK. Edits stay in the controls until then, so
 * Cancel has nothing to undo. The change handlers lead to EnableApply, and bInFormShow silences
 * them while the controls are being loaded. HostType remembers the kind of the last host mode,
 * which tells HostModeChosen whether the LED choices have to be moved. The conversions between
 * controls and stored values come from PropertiesMapping.
 */
#include "editor/properties/TfrmParameters.h"

#include "editor/model/KeypadClass.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>

namespace tarvo {

namespace {

// Compared with the result of keyLayout_ at each showing to decide whether LED 2 and LED 3 can be
// edited.
constexpr int kSmallLayout = 24; // keys; its keypad has LED 1 only

} // namespace

void TfrmParameters::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Loading again then would throw away edits that are not applied yet.
    if (!event->spontaneous()) {
        // Centres the dialog in the part of the screen not taken by task bars. With 1920 x 1040
        // available at the origin, the centre (959, 519) less the dialog's own (264, 208) gives
        // the position (695, 311).
        if (const QScreen* shown = screen())
            move(shown->availableGeometry().center() - rect().center());
        FormShow();
    }
    QDialog::showEvent(event);
}

void TfrmParameters::FormShow() {
    // Setting a control below emits its change signal at once, and the flag keeps that from
    // counting as a user's edit. It has to be cleared again at the end, or no later edit would
    // enable Apply.
    bInFormShow = true;

    // A spin box limits what it is given to its range, so a stored rollover of 0 would show as 1,
    // and Apply would then store 1.
    spinRollover->setValue(keypad_.KeyRollOver());
    spinCharacterPacing->setValue(keypad_.CharacterPacing());
    spinDownloadDelay->setValue(keypad_.DownloadDelay());

    const HostMode mode = HostModeForOpMode(keypad_.OpMode());
    switch (mode) {
    case HostMode::DefaultCdc:
        rbHostDefaultCDC->setChecked(true);
        break;
    case HostMode::OstrelPro:
        rbHostOstrelPro->setChecked(true);
        break;
    case HostMode::Hid:
        rbHostHID->setChecked(true);
        break;
    }
    // Set here because HostModeChosen returns early during loading. A stale kind would make the
    // next change of mode move the LED choices wrongly or not at all.
    HostType = HostTypeForHostMode(mode);
    EnableCdcSerialNo(CdcSerialNoEditable(mode));
    spinCdcSerialNo->setValue(keypad_.CdcSerialNo());

    // A behaviour without a button leaves the group's previous choice.
    SelectLed(rbLed1, LedItemForBehavior(keypad_.LED1Behavior()));
    SelectLed(rbLed2, LedItemForBehavior(keypad_.LED2Behavior()));
    SelectLed(rbLed3, LedItemForBehavior(keypad_.LED3Behavior()));
    // Needs the host mode button to be checked already, since the captions follow rbHostHID.
    UpdateLedCaptions();

    // An index of -1 clears the selection of the list.
    cboxBaudRate->setCurrentIndex(BaudRateItem(keypad_.BaudRate()));
    cboxWordFormat->setCurrentIndex(WordFormatItem(keypad_.WordFormat()));

    // Calling an empty std::function throws, so it is tested first; without a key layout LED 2 and
    // LED 3 are enabled.
    EnableLed2And3(!keyLayout_ || keyLayout_() != kSmallLayout);
    FocusFirstControl();

    bInFormShow = false;
}

void TfrmParameters::FocusFirstControl() {
    for (QRadioButton* button : rbLed1) {
        if (button->isChecked()) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    spinRollover->setFocus(Qt::OtherFocusReason);
}

void TfrmParameters::EnableApply() {
    if (bInFormShow)
        return;
    btnApply->setEnabled(true);
    btnOK->setEnabled(true);
}

void TfrmParameters::rbLedClick() {
    EnableApply();
}

void TfrmParameters::spinRolloverChange() {
    EnableApply();
}

void TfrmParameters::spinCharacterPacingChange() {
    EnableApply();
}

void TfrmParameters::spinDownloadDelayChange() {
    EnableApply();
}

void TfrmParameters::cboxBaudRateChange() {
    EnableApply();
}

void TfrmParameters::cboxWordFormatChange() {
    EnableApply();
}

void TfrmParameters::spinCdcSerialNumberChange() {
    EnableApply();
}

void TfrmParameters::rbHostDefaultCDCClick() {
    HostModeChosen(HostMode::DefaultCdc);
}

void TfrmParameters::rbHostOstrelProClick() {
    HostModeChosen(HostMode::OstrelPro);
}

void TfrmParameters::rbHostHIDClick() {
    HostModeChosen(HostMode::Hid);
}

void TfrmParameters::HostModeChosen(HostMode mode) {
    if (bInFormShow)
        return;
    const std::int32_t kind = HostTypeForHostMode(mode);
    // HostType still holds the previous kind here. Going from default CDC to OstrelPro keeps the
    // serial kind and leaves the LEDs alone, while going from either to HID moves a level
    // indicator from button 1 to button 3.
    if (kind != HostType) {
        if (kind == kHostTypeKeyboard)
            MapLedsToKeyboardMode();
        else
            MapLedsToSerialMode();
    }
    // Runs for the new button's selection, when rbHostHID already shows the new state.
    UpdateLedCaptions();
    HostType = kind;
    EnableCdcSerialNo(CdcSerialNoEditable(mode));
    EnableApply();
}

void TfrmParameters::UpdateLedCaptions() {
    const auto looks = LedChoiceLooks(rbHostHID->isChecked());
    for (const LedGroup* group : {&rbLed1, &rbLed2, &rbLed3}) {
        for (std::size_t index = 0; index < looks.size(); ++index) {
            QRadioButton* button = (*group)[index];
            button->setText(QString::fromLatin1(looks[index].caption));
            button->setVisible(looks[index].visible);
        }
    }
}

void TfrmParameters::MapLedsToKeyboardMode() {
    MapLeds(&MapLedToKeyboardMode);
}

void TfrmParameters::MapLedsToSerialMode() {
    MapLeds(&MapLedToSerialMode);
}

void TfrmParameters::MapLeds(int (*map)(int)) {
    for (const LedGroup* group : {&rbLed1, &rbLed2, &rbLed3}) {
        const int before = SelectedLed(*group);
        const int after = map(before);
        // Checking the new button unchecks the old one, as radio buttons in one group box exclude
        // each other. A group without a choice gives -1 both times and is left alone.
        if (after != before)
            SelectLed(*group, after);
    }
}

void TfrmParameters::btnApplyClick() {
    // Taken before the first setter runs, as the comparison at the end needs the old values.
    const EditedProperties before = EditedPropertiesOf(keypad_);
    // The LED 2 and 3 choices are stored also when their groups are disabled.
    keypad_.setLED1Behavior(LedBehaviorForItem(SelectedLed(rbLed1)));
    keypad_.setLED2Behavior(LedBehaviorForItem(SelectedLed(rbLed2)));
    keypad_.setLED3Behavior(LedBehaviorForItem(SelectedLed(rbLed3)));

    // The casts lose nothing, because the spin boxes are limited to 1 to 6 and 0 to 200.
    keypad_.setKeyRollOver(static_cast<std::uint8_t>(spinRollover->value()));
    keypad_.setCharacterPacing(static_cast<std::uint8_t>(spinCharacterPacing->value()));
    keypad_.setDownloadDelay(spinDownloadDelay->value());

    keypad_.setBaudRate(BaudRateForItem(cboxBaudRate->currentIndex()));
    if (const auto wordFormat = WordFormatForItem(cboxWordFormat->currentIndex()))
        keypad_.setWordFormat(*wordFormat);

    keypad_.setOpMode(OpModeForHostMode(SelectedHostMode()));
    // Kept also while the serial number cannot be edited.
    keypad_.setCdcSerialNo(spinCdcSerialNo->value());

    // OK stays enabled after Apply; pressing it again stores the same values,
    // which is no change to save.
    if (markChanged_ && EditedPropertiesOf(keypad_) != before)
        markChanged_();
    btnApply->setEnabled(false);
}

void TfrmParameters::btnOKClick() {
    // The values must be stored before accept closes the dialog with the accepted result.
    btnApplyClick();
    accept();
}

void TfrmParameters::btnCancelClick() {
    reject();
}

void TfrmParameters::EnableCdcSerialNo(bool enabled) {
    lblCdcSerialNo->setEnabled(enabled);
    spinCdcSerialNo->setEnabled(enabled);
}

void TfrmParameters::EnableLed2And3(bool enabled) {
    // The buttons get the same state as their group box, because a button disabled on its own
    // would stay disabled when only its group was enabled.
    for (QGroupBox* group : {gboxLED2, gboxLED3})
        group->setEnabled(enabled);
    for (const LedGroup* group : {&rbLed2, &rbLed3})
        for (QRadioButton* button : *group)
            button->setEnabled(enabled);
}

std::optional<HostMode> TfrmParameters::SelectedHostMode() const {
    if (rbHostDefaultCDC->isChecked())
        return HostMode::DefaultCdc;
    if (rbHostOstrelPro->isChecked())
        return HostMode::OstrelPro;
    if (rbHostHID->isChecked())
        return HostMode::Hid;
    return std::nullopt;
}

int TfrmParameters::SelectedLed(const LedGroup& group) {
    for (std::size_t index = 0; index < group.size(); ++index)
        if (group[index]->isChecked())
            return static_cast<int>(index);
    return -1;
}

void TfrmParameters::SelectLed(const LedGroup& group, int index) {
    // An index outside the group is ignored, so callers can pass the -1 of LedItemForBehavior
    // without a test.
    if (index >= 0 && index < static_cast<int>(group.size()))
        group[static_cast<std::size_t>(index)]->setChecked(true);
}

} // namespace tarvo
