#pragma once

#include "loader/app/LoaderSession.h"
#include "loader/app/LoaderView.h"
#include "loader/window/LogLineBreaks.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QShowEvent;
class QTimer;
class QToolBar;
class QToolButton;

namespace tarvo {
class FileDialogs;
class MessageBoxes;
class TfrmPortParams;
} // namespace tarvo

namespace tarvo::loader {

// The loader's main window "TarvoLoad  -  Serial/Virtual Serial Downloader -
// v1.00": the tool bar with its commands, the file, connection and keypad
// boxes, and the progress log. A thin view over the loader session, which does
// the work: the handlers call the session, and the session reports back
// through the LoaderView calls.
class TfrmMain : public QWidget, public LoaderView {
    Q_OBJECT

  public:
    // Message boxes (the port settings dialog's too) go to `boxes`, the open
    // dialog to `files`; both must outlive the window.
    TfrmMain(LoaderSetup setup, MessageBoxes& boxes, FileDialogs& files, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Takes the arguments after the program's name (a file when there is
    // exactly one) and starts TimerStartup unless the file's type was wrong.
    void FormCreate(const std::vector<std::string>& args);
    // Creates the port settings dialog frmPortParams; the program does so once,
    // right after the main window. Showing it first creates it when needed.
    TfrmPortParams& CreatePortParams();
    TfrmPortParams* PortParams() const { return frmPortParams_.get(); }
    // TimerStartup is running: the start-up identification is still to come.
    bool StartupPending() const;

    LoaderSession& Session() { return session_; }

    // A stop signal came: a dialog or message box the window shows is
    // answered as its Escape key would, then the window closes as it does
    // when the user closes it.
    void CloseForStopSignal();

    // Event handlers.
    void btnOpenClick();
    void btnDownloadClick();
    void btnRebootClick();
    void btnEraseNvClick();
    void btnExitClick();
    void mnuPortSettingsClick();
    void mnuPingOstrelClick();
    void TimerStartupTimer();

    // LoaderView.
    void appendLog(std::string_view text) override;
    void clearLog() override;
    void setProgressMaximum(int maximum) override;
    void setProgressPosition(int position) override;
    void stepProgress() override;
    void setKeypadBox(KeypadBox box, std::string_view text) override;
    void setFileBox(FileBox box, std::string_view text) override;
    MessageAnswer ask(const MessageBoxData& box) override;
    void showMessage(const MessageBoxData& box) override;
    std::optional<std::string> chooseFileToOpen(const FileDialogRequest& request) override;
    bool showPortSettings(PortDialogContext& context) override;
    void repaint() override;
    void processMessages() override;
    void setWaitCursor(bool on) override;
    void setBusy(bool busy) override;
    void closeWindow() override;

  signals:
    // TimerStartupTimer has run (the identification, and the unattended
    // download when there was one).
    void startupFinished();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // While a command runs: drops the user's input to this window (see setBusy).
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    void CreateToolBar();
    void CreateFileGroup();
    void CreateConnectionGroup();
    void CreateKeypadGroup();
    void CreateProgressGroup();
    void ConnectHandlers();
    QLineEdit* KeypadEdit(KeypadBox box) const;
    // Runs a handler's command; an exception is shown in the error box and the
    // window goes on.
    template <typename Command> void Run(Command command);

    MessageBoxes& boxes_;
    FileDialogs& files_;
    PortDeviceLookup portDevice_;
    LoaderSession session_;
    LogLineBreaks logBreaks_;
    std::unique_ptr<TfrmPortParams> frmPortParams_;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* btnOpen = nullptr;
    QWidget* ToolButton3 = nullptr;
    QWidget* ToolButton4 = nullptr;
    QToolButton* btnPort = nullptr;
    QToolButton* btnDownload = nullptr;
    QToolButton* btnReboot = nullptr;
    QToolButton* btnEraseNv = nullptr;
    QWidget* ToolButton1 = nullptr;
    QWidget* ToolButton6 = nullptr;
    QToolButton* btnExit = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuPortSettings = nullptr;
    QAction* mnuPingOstrel = nullptr;

    QGroupBox* gboxFile = nullptr;
    QLabel* lblFilename = nullptr;
    QPlainTextEdit* memoFileName = nullptr;
    QLabel* lblFileType = nullptr;
    QLineEdit* edFileType = nullptr;

    QGroupBox* gboxPort = nullptr;
    QLabel* lblComPort = nullptr;
    QLineEdit* edComPort = nullptr;
    QLineEdit* edComPort2 = nullptr;

    QGroupBox* gboxDevice = nullptr;
    QLabel* lblVersion = nullptr;
    QLineEdit* edVersion1 = nullptr;
    QLineEdit* edFirmware = nullptr;
    QLineEdit* edVersion2 = nullptr;
    QLabel* lblBootloader = nullptr;
    QLineEdit* edBootloader = nullptr;
    QLabel* lblUserMemory = nullptr;
    QLineEdit* edNV = nullptr;

    QGroupBox* gboxProgress = nullptr;
    QPlainTextEdit* memoProgress = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    QTimer* TimerStartup = nullptr;

    // A command runs: input to this window is dropped, not queued.
    bool dropInput_ = false;
    // The window was closed while a command ran: it closes when the command
    // has stopped.
    bool closePending_ = false;
};

} // namespace tarvo::loader
