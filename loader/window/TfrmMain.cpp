#include "loader/window/TfrmMain.h"

#include "common/Cp1252.h"
#include "desktop/FileDialogs.h"
#include "desktop/MessageBoxes.h"
#include "desktop/PaletteColours.h"
#include "loader/settings/dialog/TfrmPortParams.h"
#include "loader/window/ExceptionBox.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <utility>

namespace tarvo::loader {

namespace {

constexpr int kClientWidth = 499;
constexpr int kClientHeight = 474;

// The user's own input: clicks, keys, the wheel, touches and what they lead to.
bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// Texts from the session are UTF-8; what a keypad reports may be Windows-1252.
QString ViewText(std::string_view text) {
    if (isValidUtf8(text))
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const std::string converted = cp1252ToUtf8(text);
    return QString::fromUtf8(converted.data(), static_cast<qsizetype>(converted.size()));
}

} // namespace

TfrmMain::TfrmMain(LoaderSetup setup, MessageBoxes& boxes, FileDialogs& files, QWidget* parent)
    : QWidget(parent), boxes_(boxes), files_(files), portDevice_(setup.portDevice),
      session_(*this, std::move(setup)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("TarvoLoad  -  Serial/Virtual Serial Downloader -  v1.00"));
    // A fixed dialog-style frame without title bar buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    // The places of the controls were made for a narrow 8 pt face; a
    // semi-condensed face keeps the captions and labels inside them.
    QFont smallFont = font();
    smallFont.setPointSize(8);
    smallFont.setStretch(QFont::SemiCondensed);
    setFont(smallFont);
    // White in a light palette, dark in a dark one.
    PaintOnBase(this);

    CreateControls();
    ConnectHandlers();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::FormCreate(const std::vector<std::string>& args) {
    if (session_.Start(args))
        TimerStartup->start();
}

TfrmPortParams& TfrmMain::CreatePortParams() {
    if (!frmPortParams_) {
        frmPortParams_ = std::make_unique<TfrmPortParams>(
            session_.Settings(), session_.Identification(), session_.Folder().loaderSettingsFile(),
            session_.Port(), session_.Protocol(), boxes_, this);
        if (portDevice_)
            frmPortParams_->setDeviceLookup(portDevice_);
    }
    return *frmPortParams_;
}

bool TfrmMain::StartupPending() const {
    return TimerStartup->isActive();
}

template <typename Command> void TfrmMain::Run(Command command) {
    try {
        command();
    } catch (const std::exception& error) {
        ShowExceptionBox(boxes_, error);
    }
}

// --- handlers ---

void TfrmMain::btnOpenClick() {
    Run([this] { session_.Open(); });
}

void TfrmMain::btnDownloadClick() {
    Run([this] { session_.Download(); });
}

void TfrmMain::btnRebootClick() {
    Run([this] { session_.Reboot(); });
}

void TfrmMain::btnEraseNvClick() {
    Run([this] { session_.EraseMem(); });
}

void TfrmMain::btnExitClick() {
    Run([this] { session_.Exit(); });
}

void TfrmMain::mnuPortSettingsClick() {
    Run([this] { session_.PortSettingsCommand(); });
}

void TfrmMain::mnuPingOstrelClick() {
    Run([this] { session_.PingKeypadCommand(); });
}

void TfrmMain::TimerStartupTimer() {
    TimerStartup->stop();
    if (session_.Busy()) {
        // A command the user started first (a dialog of it may be open); the
        // identification follows once it has ended.
        TimerStartup->start();
        return;
    }
    Run([this] { session_.StartupTimer(); });
    emit startupFinished();
}

// --- the view ---

void TfrmMain::appendLog(std::string_view text) {
    QTextCursor end = memoProgress->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(ViewText(logBreaks_.convert(text)));
    // No selection, the caret at the end, and the end in view.
    memoProgress->setTextCursor(end);
    memoProgress->ensureCursorVisible();
    repaint();
}

void TfrmMain::clearLog() {
    memoProgress->clear();
    logBreaks_.reset();
}

void TfrmMain::setProgressMaximum(int maximum) {
    ProgressBar1->setMaximum(maximum);
}

void TfrmMain::setProgressPosition(int position) {
    ProgressBar1->setValue(position);
}

void TfrmMain::stepProgress() {
    // A step past the maximum starts the bar over, as the system's bar does.
    const int next = ProgressBar1->value() + 1;
    ProgressBar1->setValue(next > ProgressBar1->maximum() ? ProgressBar1->minimum() : next);
}

QLineEdit* TfrmMain::KeypadEdit(KeypadBox box) const {
    switch (box) {
    case KeypadBox::ComPort:
        return edComPort;
    case KeypadBox::ComPort2:
        return edComPort2;
    case KeypadBox::Version1:
        return edVersion1;
    case KeypadBox::Firmware:
        return edFirmware;
    case KeypadBox::Version2:
        return edVersion2;
    case KeypadBox::Bootloader:
        return edBootloader;
    case KeypadBox::NV:
        return edNV;
    }
    return edComPort;
}

void TfrmMain::setKeypadBox(KeypadBox box, std::string_view text) {
    KeypadEdit(box)->setText(ViewText(text));
}

void TfrmMain::setFileBox(FileBox box, std::string_view text) {
    switch (box) {
    case FileBox::FileName:
        memoFileName->setPlainText(ViewText(text));
        break;
    case FileBox::FileType:
        edFileType->setText(ViewText(text));
        break;
    }
}

MessageAnswer TfrmMain::ask(const MessageBoxData& box) {
    return boxes_.show(box);
}

void TfrmMain::showMessage(const MessageBoxData& box) {
    boxes_.show(box);
}

std::optional<std::string> TfrmMain::chooseFileToOpen(const FileDialogRequest& request) {
    return files_.chooseFileToOpen(request);
}

bool TfrmMain::showPortSettings(PortDialogContext&) {
    // The dialog works on the same records and settings file as the context.
    return CreatePortParams().exec() == QDialog::Accepted;
}

void TfrmMain::repaint() {
    QWidget::repaint();
    // Lets the repaint reach the screen while the command goes on blocking;
    // the user's input waits until the command ends, and is then dropped
    // (setBusy).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmMain::processMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TfrmMain::setWaitCursor(bool on) {
    if (on)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

void TfrmMain::setBusy(bool busy) {
    if (busy && !dropInput_) {
        QCoreApplication::instance()->installEventFilter(this);
        dropInput_ = true;
    }
    if (!busy && dropInput_) {
        // The repaints of a command let only paint events through, so input
        // that came meanwhile still waits in the queue. It is let through now,
        // while the tool bar is disabled and the filter drops it: a click made
        // during a command never runs after it.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::instance()->removeEventFilter(this);
        dropInput_ = false;
    }
    ToolBar1->setEnabled(!busy);
    mnuPortSettings->setEnabled(!busy);
    mnuPingOstrel->setEnabled(!busy);
    if (!busy && closePending_)
        closeWindow();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (dropInput_ && IsUserInput(event->type())) {
        // Only this window's input: the message boxes and dialogs a command
        // shows take theirs.
        const auto* widget = qobject_cast<QWidget*>(watched);
        if ((widget != nullptr && widget->window() == this) ||
            (watched != nullptr && watched == windowHandle()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMain::closeWindow() {
    // Once the handler that asked for it has returned.
    QTimer::singleShot(0, this, [this] { close(); });
}

void TfrmMain::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        if (const QScreen* shown = screen())
            move(shown->availableGeometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}

void TfrmMain::CloseForStopSignal() {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        dialog->reject();
    close();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // A running command is asked to stop and ends first; the window closes
    // once it has (setBusy). An upgrade finishes the block being written.
    if (session_.Busy()) {
        event->ignore();
        const bool again = closePending_;
        closePending_ = true;
        session_.RequestStop();
        if (session_.Upgrading())
            appendLog(again ? "\r\n...Still finishing the block being written; closing after it."
                            : "\r\n...Closing: the upgrade stops after the block being written.");
        else if (!again)
            appendLog("\r\n...Closing once the command under way has stopped.");
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace tarvo::loader
