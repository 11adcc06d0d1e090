#pragma once

#include "companions/pelsa/ReceivedBytes.h"
#include "loader/serial/PortSettings.h"
#include "loader/serial/SerialPort.h"

#include <QTimer>
#include <QWidget>

#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tarvo {

class Clock;

// Pelsa's window: what the keypad on one COM port sends, as text and as
// hexadecimal, and a line to send typed bytes to it. The port stays open while
// the window lives and is read every few milliseconds.
class PelsaWindow : public QWidget {
    Q_OBJECT

  public:
    // settings: the port (ComPort) and its line settings, copied.
    PelsaWindow(const PortSettings& settings, Clock& clock, SerialDeviceFactory devices,
                QWidget* parent = nullptr);

    // Opens the port and starts reading it; when it cannot be opened the window
    // says why. device: what the COM number stands for; empty when unknown.
    bool OpenLine(const std::string& device);
    // Says in the window why no port is watched.
    void ShowProblem(const QString& text);

    // Reads what has arrived and adds it to both views.
    void Poll();
    // Sends the typed text's bytes (Windows-1252) and empties the line.
    void Send();
    // Empties both views.
    void Clear();

  private:
    void CreateControls();
    void ShowStatus(const QString& text, bool failure);

    PortSettings settings_;
    SerialPort port_;
    MonitorPosition position_;
    QTimer pollTimer_;

    QLabel* lblStatus = nullptr;
    QPlainTextEdit* memoText = nullptr;
    QPlainTextEdit* memoHex = nullptr;
    QLineEdit* edSend = nullptr;
    QPushButton* btnSend = nullptr;
    QPushButton* btnClear = nullptr;
};

} // namespace tarvo
