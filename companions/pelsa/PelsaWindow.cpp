/*
 * Shows the bytes arriving on one serial port in two views side by side and sends typed text back.
 * The constructor builds the controls with sending disabled; OpenLine must succeed before the
 * timer runs and sending is enabled. From then on a timer tick drains the port into a buffer, has
 * FormatReceived turn it into text and hexadecimal, and appends both. position_ carries the state
 * between ticks, so a line or a CR LF pair split over two polls is shown as if it had come whole.
 */
#include "companions/pelsa/PelsaWindow.h"

#include "common/Cp1252.h"
#include "loader/settings/LoaderSettingsFile.h"

#include "desktop/FixedPitchFont.h"
#include "desktop/PaletteColours.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include <cstdint>
#include <utility>
#include <vector>

namespace tarvo {

namespace {

constexpr int kPollMs = 25;
// At most this many bytes a poll, so a chattering line cannot hold the window.
constexpr std::size_t kMostBytesPerPoll = 4096;
// Lines each view keeps.
constexpr int kViewLines = 5000;

QString PortTitle(int comPort, const std::string& device) {
    QString title = QStringLiteral("COM%1").arg(comPort);
    if (!device.empty())
        title += QStringLiteral(" (%1)").arg(QString::fromStdString(device));
    return title;
}

// "9600 baud, 8N1".
QString LineText(const PortSettings& settings) {
    // Any stop-bit value but kTwoStopBits shows as 1. The parity letter is the first character of
    // its word, which must not be empty.
    return QStringLiteral("%1 baud, %2%3%4")
        .arg(settings.BaudRate)
        .arg(settings.DataBits)
        .arg(QChar::fromLatin1(ParityWord(settings.Parity).front()))
        .arg(settings.StopBits == kTwoStopBits ? 2 : 1);
}

QPlainTextEdit* MakeView(const char* name, QWidget* parent) {
    auto* view = new QPlainTextEdit(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setReadOnly(true);
    // Past the limit the oldest lines drop off the top, so a long watch does not grow without
    // bound.
    view->setMaximumBlockCount(kViewLines);
    view->setFont(FixedPitchFont());
    return view;
}

void AppendTo(QPlainTextEdit* view, const std::string& text) {
    if (text.empty())
        return;
    // Inserts through a cursor rather than with appendPlainText, which would start a new paragraph
    // for each poll and break a line that arrived in pieces. Moving the view's cursor to the end
    // keeps the newest text in sight, but drops any selection the user had made.
    QTextCursor end = view->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromStdString(text));
    view->setTextCursor(end);
    view->ensureCursorVisible();
}

} // namespace

PelsaWindow::PelsaWindow(const PortSettings& settings, Clock& clock, SerialDeviceFactory devices,
                         QWidget* parent)
    : QWidget(parent), settings_(settings), port_(settings_, clock, std::move(devices)) {
    setObjectName(QStringLiteral("frmPelsa"));
    setWindowTitle(QStringLiteral("Pelsa"));
    resize(760, 420);
    CreateControls();

    pollTimer_.setInterval(kPollMs);
    connect(&pollTimer_, &QTimer::timeout, this, &PelsaWindow::Poll);
}

void PelsaWindow::CreateControls() {
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* textBox = new QGroupBox(QStringLiteral("Text"), this);
    memoText = MakeView("memoText", textBox);
    (new QVBoxLayout(textBox))->addWidget(memoText);
    auto* hexBox = new QGroupBox(QStringLiteral("Hexadecimal"), this);
    memoHex = MakeView("memoHex", hexBox);
    // A whole line of 16 bytes in view, never wrapped.
    memoHex->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Sixteen bytes take 32 digits and 15 blanks, 47 characters; 3 x 16 = 48 leaves one to spare.
    // The scroll bar's width and 16 pixels come on top.
    const QString fullLine(3 * kHexBytesPerLine, QLatin1Char('0'));
    memoHex->setMinimumWidth(memoHex->fontMetrics().horizontalAdvance(fullLine) +
                             memoHex->verticalScrollBar()->sizeHint().width() + 16);
    (new QVBoxLayout(hexBox))->addWidget(memoHex);
    // Each view is named by its group's title; the typed line by its purpose
    // (its placeholder vanishes once something is typed).
    memoText->setAccessibleName(textBox->title());
    memoHex->setAccessibleName(hexBox->title());
    auto* views = new QHBoxLayout;
    views->addWidget(textBox, 1);
    views->addWidget(hexBox, 1);

    edSend = new QLineEdit(this);
    edSend->setObjectName(QStringLiteral("edSend"));
    edSend->setPlaceholderText(QStringLiteral("Text to send to the keypad"));
    edSend->setAccessibleName(QStringLiteral("Text to send"));
    btnSend = new QPushButton(QStringLiteral("&Send"), this);
    btnSend->setObjectName(QStringLiteral("btnSend"));
    btnSend->setToolTip(QStringLiteral("Sends the typed text's bytes"));
    btnClear = new QPushButton(QStringLiteral("C&lear"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnClear->setToolTip(QStringLiteral("Empties both views"));
    auto* sendRow = new QHBoxLayout;
    sendRow->addWidget(edSend, 1);
    sendRow->addWidget(btnSend);
    sendRow->addWidget(btnClear);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStatus);
    layout->addLayout(views, 1);
    layout->addLayout(sendRow);

    edSend->setEnabled(false);
    btnSend->setEnabled(false);
    connect(btnSend, &QPushButton::clicked, this, &PelsaWindow::Send);
    connect(edSend, &QLineEdit::returnPressed, this, &PelsaWindow::Send);
    connect(btnClear, &QPushButton::clicked, this, &PelsaWindow::Clear);
}

bool PelsaWindow::OpenLine(const std::string& device) {
    const QString port = PortTitle(settings_.ComPort, device);
    setWindowTitle(QStringLiteral("Pelsa - %1").arg(port));
    if (port_.OpenPort(settings_.BaudRate) != kPortOpened) {
        // With two strings in one call, arg fills both places in a single pass, so a percent sign
        // in the device name or the error text is not taken for a place marker.
        ShowStatus(QStringLiteral("Could not open %1: %2")
                       .arg(port, QString::fromStdString(port_.LastOpenError())),
                   true);
        return false;
    }
    ShowStatus(QStringLiteral("Watching %1 at %2.").arg(port, LineText(settings_)), false);
    edSend->setEnabled(true);
    btnSend->setEnabled(true);
    edSend->setFocus();
    pollTimer_.start();
    return true;
}

void PelsaWindow::ShowProblem(const QString& text) {
    ShowStatus(text, true);
}

void PelsaWindow::ShowStatus(const QString& text, bool failure) {
    lblStatus->setText(text);
    // Starts from the window's palette, not the label's, so the red of an earlier failure does not
    // linger when a normal status follows.
    QPalette colours = palette();
    // A failure in red, shaded to read on the window, light or dark.
    if (failure)
        colours.setColor(QPalette::WindowText,
                         LegibleOn(QColor(192, 0, 0), colours.color(QPalette::Window)));
    lblStatus->setPalette(colours);
}

void PelsaWindow::Poll() {
    if (!port_.IsOpen())
        return;
    // One byte a read: a read of one byte waits at most 10 ms for it.
    std::vector<std::uint8_t> received;
    std::uint8_t byte = 0;
    // Ends at the first read that brings no byte; what lies beyond the limit waits for the next
    // poll.
    while (received.size() < kMostBytesPerPoll && port_.ReadBytes(&byte, 1) == 1)
        received.push_back(byte);
    if (received.empty())
        return;
    const FormattedBytes shown = FormatReceived(received, position_);
    position_ = shown.next;
    AppendTo(memoText, shown.text);
    AppendTo(memoHex, shown.hex);
}

void PelsaWindow::Send() {
    if (!port_.IsOpen())
        return;
    // toStdString gives UTF-8, while the keypad gets one byte a character: "é" goes from two bytes
    // to the single byte E9. No line end is added, so Return sends just what was typed.
    const std::string bytes = utf8ToCp1252(edSend->text().toStdString());
    port_.WriteBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                     static_cast<int>(bytes.size()));
    edSend->clear();
}

void PelsaWindow::Clear() {
    memoText->clear();
    memoHex->clear();
    // Without this the next byte would continue a hexadecimal line that is gone: cleared after 5
    // bytes, the new first line would hold just 11.
    position_ = {};
}

} // namespace tarvo
