#pragma once

#include "common/DesktopRequests.h"
#include "loader/records/KeypadIdentification.h"
#include "loader/serial/KeypadProtocol.h"
#include "loader/serial/PortSettings.h"
#include "loader/serial/SerialPort.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// The read-only boxes of the " Connection  " and " Keypad " groups.
enum class KeypadBox { ComPort, ComPort2, Version1, Firmware, Version2, Bootloader, NV };
// edComPort, edComPort2, edVersion1, edFirmware, edVersion2, edBootloader, edNV.
inline constexpr KeypadBox kAllKeypadBoxes[] = {
    KeypadBox::ComPort,  KeypadBox::ComPort2,   KeypadBox::Version1, KeypadBox::Version2,
    KeypadBox::Firmware, KeypadBox::Bootloader, KeypadBox::NV};

// The boxes of the " File " group: memoFileName and edFileType.
enum class FileBox { FileName, FileType };

// What the port settings dialog works on: the session's records and serial
// link, and the settings file. Valid while the dialog is shown.
struct PortDialogContext {
    PortSettings& settings;
    SerialPort& port;
    KeypadProtocol& protocol;
    const KeypadIdentification& identification;
    std::string settingsFile;   // TarvoLoad.ini
    std::string settingsFolder; // where the ports/COMn links live
};

// What a piece of the progress log says, for a view that treats some apart (the
// command line). The texts are the same whatever the kind.
enum class LogKind {
    Plain,   // what is being done, and how it went when it went well
    Error,   // a step that failed, a file refused, a command cancelled
    Detail,  // on a line of its own: the reason for, or the way out of, the line before
    Warning, // what the user must read although the job goes on ("IMPORTANT: ...")
    Stopped, // the job was stopped at the user's word (a stop signal, the window closing)
    Step,    // which step of the progress bar is begun ("...Flash data, block 5 of 109")
    // The hints that name the window's controls; the command line has its own.
    RefreshHint, // "Click "Port Setup->Ping Keypad" to refresh data fields."
    PortHint,    // (a detail) "Click on "Port Setup" to change port settings."
    CableHint,   // (a detail) "===> Check your Keypad cable or adjust Port Setup."
};

// The loader's main window as its logic sees it. The window implements it with
// widgets, the command line on its standard streams, tests with a recorder.
// Every call comes from the thread that runs the commands.
class LoaderView {
  public:
    virtual ~LoaderView() = default;

    // The progress log: appends text unchanged (a new line brings its own
    // leading "\r\n") and shows it at once, before the caller blocks again.
    virtual void appendLog(std::string_view text) = 0;
    // The same, told what the text says; a view that treats no kind apart (the
    // window) leaves it as it is.
    virtual void appendLogAs(LogKind /*kind*/, std::string_view text) { appendLog(text); }
    virtual void clearLog() = 0;

    // The progress bar.
    virtual void setProgressMaximum(int maximum) = 0;
    virtual void setProgressPosition(int position) = 0;
    virtual void stepProgress() = 0;
    // What the progress bar counts from here on ("bytes", "blocks"), said after
    // the bar is set up for a download or an upgrade. Only the command line
    // shows it.
    virtual void setProgressUnit(std::string_view /*unit*/) {}
    // What each step from here on is expected to take (ms), for a view that
    // estimates the time left (the command line); said after setProgressUnit.
    virtual void weighSteps(const std::vector<std::int64_t>& /*expectedMs*/) {}
    // The steps of a command that the window's progress bar does not follow
    // (the erase): `done` of `all`, 0 when it starts. Only the command line
    // shows them.
    virtual void showSteps(int /*done*/, int /*all*/, std::string_view /*unit*/) {}

    virtual void setKeypadBox(KeypadBox box, std::string_view text) = 0;
    virtual void setFileBox(FileBox box, std::string_view text) = 0;

    // A message box with two buttons; returns the button chosen.
    virtual MessageAnswer ask(const MessageBoxData& box) = 0;
    // A message box with the OK button only.
    virtual void showMessage(const MessageBoxData& box) = 0;
    // The open dialog; nothing when the user cancels. The path is UTF-8.
    virtual std::optional<std::string> chooseFileToOpen(const FileDialogRequest& request) = 0;
    // Shows the port settings dialog modally; true when it closed with OK (the
    // OK button or a successful search).
    virtual bool showPortSettings(PortDialogContext& context) = 0;

    // Repaints the whole window at once.
    virtual void repaint() = 0;
    // Lets pending window messages run (user input included), between the
    // blocks of a firmware upgrade.
    virtual void processMessages() = 0;
    // The hourglass on (true) and the former cursor back (false); calls come in
    // pairs and may nest.
    virtual void setWaitCursor(bool on) = 0;
    // A command starts (true) or has ended (false). While busy the window keeps
    // its tool bar and menu disabled, drops the user's input to it (input that
    // arrives during a command is never run after it) and refuses to close;
    // the session refuses a second command anyway. setBusy(false) may let
    // pending messages run; the session still counts as busy then.
    virtual void setBusy(bool busy) = 0;
    // Closes the main window, which ends the program.
    virtual void closeWindow() = 0;

    // An identification has ended: the keypad boxes hold what it found. The
    // window shows the boxes all along; the command line prints them here.
    virtual void keypadIdentified() {}
};

} // namespace tarvo
