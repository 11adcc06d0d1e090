#pragma once

#include "loader/settings/PortListChoice.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QShowEvent;

namespace tarvo {

class KeypadProtocol;
class MessageBoxes;
class SerialPort;
struct KeypadIdentification;
struct PortSettings;

// The device a COM number stands for on this machine; nothing when none.
using PortDeviceLookup = std::function<std::optional<std::string>(int comPort)>;

// The port settings dialog "Wirefeed Port Parameters": shows the loader settings
// file's port and line settings on every showing, stores them on OK, and can
// search COM1 to COM16 for a keypad. It works on the loader's port settings
// record and identification record, which must outlive it; the port and the
// protocol are the ones that use that record.
class TfrmPortParams : public QDialog {
    Q_OBJECT

  public:
    TfrmPortParams(PortSettings& settings, const KeypadIdentification& identification,
                   std::string settingsFile, SerialPort& port, KeypadProtocol& protocol,
                   MessageBoxes& boxes, QWidget* parent = nullptr);

    // How the label beside the port list finds the selected port's device. By
    // default through SystemPortDevice with the settings file's folder.
    void setDeviceLookup(PortDeviceLookup lookup);

    // Loads the record from the settings file, with its defaults and corrections.
    void ReadSettings();
    // Writes the record and the latest connection-type letter to the settings
    // file. A failure (a file that cannot be read is not written over) is shown
    // in a message box; false then, and the dialog stays open.
    bool WriteSettings();

    // Event handlers.
    void FormShow();
    void btnDefaultsClick();
    void btnOKClick();
    void btnSearchClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void CreateControls();
    void SetTabOrder();
    PortListChoice Choice() const;
    void ShowChoice(const PortListChoice& choice);
    // Enables or disables the five lists and btnDefaults.
    void EnableLists(bool enabled);
    // The look of the dialog while the search runs (true) and afterwards (false).
    void ShowSearching(bool searching);
    void UpdatePortDevice();

    PortSettings& settings_;
    const KeypadIdentification& identification_;
    std::string settingsFile_;
    SerialPort& port_;
    KeypadProtocol& protocol_;
    MessageBoxes& boxes_;
    PortDeviceLookup deviceLookup_;

    QGroupBox* GroupBox1 = nullptr;
    QPushButton* btnSearch = nullptr;
    QGroupBox* gboxPortParams = nullptr;
    QLabel* lblPort = nullptr;
    QComboBox* cboxPort = nullptr;
    QLabel* lblPortDevice = nullptr;
    QLabel* lblBaud = nullptr;
    QComboBox* cboxBaud = nullptr;
    QLabel* lblParity = nullptr;
    QComboBox* cboxParity = nullptr;
    QLabel* lblDataBits = nullptr;
    QComboBox* cboxDataBits = nullptr;
    QLabel* lblStopBits = nullptr;
    QComboBox* cboxStopBits = nullptr;
    QPushButton* btnDefaults = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

} // namespace tarvo
