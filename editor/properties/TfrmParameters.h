#pragma once

#include "editor/properties/PropertiesMapping.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QSpinBox;

namespace tarvo {

class TKeypadClass;

// The "Keypad Properties" dialog: edits the keypad-wide properties of the
// definition. Every showing loads the controls from the model; Apply and OK
// write them all back and mark the definition changed when that changed any
// value; Cancel writes nothing.
// Created once and shown modally (exec) as often as needed.
//
// The LED choices mean different things in the virtual-serial host modes and
// in the PC keyboard mode; switching between the two kinds relabels them and
// moves each LED to the choice that keeps its meaning.
class TfrmParameters : public QDialog {
    Q_OBJECT

  public:
    // keypad must outlive the dialog. keyLayout gives the main window's key
    // layout (24 or 48) at every showing; markChanged marks the definition
    // changed (ChangesPending(true)) after an Apply that changed a value.
    TfrmParameters(TKeypadClass& keypad, std::function<int()> keyLayout,
                   std::function<void()> markChanged, QWidget* parent = nullptr);

    // kHostTypeSerial or kHostTypeKeyboard: the kind of the selected host mode.
    std::int32_t hostType() const { return HostType; }

    // Event handlers.
    void FormShow();
    void rbLedClick();
    void spinRolloverChange();
    void spinCharacterPacingChange();
    void spinDownloadDelayChange();
    void cboxBaudRateChange();
    void cboxWordFormatChange();
    void spinCdcSerialNumberChange();
    void rbHostDefaultCDCClick();
    void rbHostOstrelProClick();
    void rbHostHIDClick();
    void btnApplyClick();
    void btnOKClick();
    void btnCancelClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    using LedGroup = std::array<QRadioButton*, kLedChoiceCount>;

    void CreateControls();
    void CreateLedGroups();
    void CreateLowerGroups();
    void CreateHostModeGroup();
    void CreateButtons();
    void ConnectHandlers();
    void SetTabOrder();

    // Captions and visibility of the LED choices by the selected host mode.
    void UpdateLedCaptions();
    // Translate every LED's choice when the host kind changes.
    void MapLedsToKeyboardMode();
    void MapLedsToSerialMode();
    void MapLeds(int (*map)(int));
    // A host mode button became selected: the common part of its handler.
    void HostModeChosen(HostMode mode);

    // What any change does: Apply and OK become available.
    void EnableApply();
    void EnableCdcSerialNo(bool enabled);
    void EnableLed2And3(bool enabled);
    // Puts the focus on the chosen mode of LED 1, or on the first field when
    // no mode is chosen.
    void FocusFirstControl();
    std::optional<HostMode> SelectedHostMode() const;
    static int SelectedLed(const LedGroup& group);
    static void SelectLed(const LedGroup& group, int index);

    TKeypadClass& keypad_;
    std::function<int()> keyLayout_;
    std::function<void()> markChanged_;

    // True while FormShow fills the controls; the change handlers do nothing.
    bool bInFormShow = false;
    std::int32_t HostType = kHostTypeSerial;

    QGroupBox* gboxLED1 = nullptr;
    QGroupBox* gboxLED2 = nullptr;
    QGroupBox* gboxLED3 = nullptr;
    LedGroup rbLed1{};
    LedGroup rbLed2{};
    LedGroup rbLed3{};

    QGroupBox* grpboxKeyRollover = nullptr;
    QLabel* memoRollover = nullptr;
    QSpinBox* spinRollover = nullptr;

    QGroupBox* gboxCharPacing = nullptr;
    QLabel* lblCharPacing = nullptr;
    QSpinBox* spinCharacterPacing = nullptr;

    QGroupBox* grpboxDownloadDelay = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* spinDownloadDelay = nullptr;

    QGroupBox* gboxRs232 = nullptr;
    QLabel* lblBaudRate = nullptr;
    QComboBox* cboxBaudRate = nullptr;
    QLabel* lblWordFormat = nullptr;
    QComboBox* cboxWordFormat = nullptr;

    QGroupBox* gboxHostMode = nullptr;
    QRadioButton* rbHostDefaultCDC = nullptr;
    QLabel* lblCdcSerialNo = nullptr;
    QSpinBox* spinCdcSerialNo = nullptr;
    QRadioButton* rbHostOstrelPro = nullptr;
    QRadioButton* rbHostHID = nullptr;
    QLabel* Memo1 = nullptr;

    QPushButton* btnApply = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

} // namespace tarvo
