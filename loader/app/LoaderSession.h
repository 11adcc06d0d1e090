#pragma once

#include "common/Clock.h"
#include "common/SettingsFolder.h"
#include "loader/app/LoaderBoxes.h"
#include "loader/app/LoaderView.h"
#include "loader/records/FirmwareImage.h"
#include "loader/records/KeypadIdentification.h"
#include "loader/records/UserDataBuffer.h"
#include "loader/serial/KeypadProtocol.h"
#include "loader/serial/PortSettings.h"
#include "loader/serial/SerialDevice.h"
#include "loader/serial/SerialPort.h"
#include "loader/usb/Bootloader.h"
#include "loader/usb/HidLink.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvo {

// The kind of the opened file (FileType).
inline constexpr int kNoFile = 0;
inline constexpr int kUserDataFile = 1;
inline constexpr int kFirmwareFile = 4;

// How a command ended.
enum class CommandOutcome {
    Succeeded,
    Failed,    // refused by a message box, or the keypad or file failed
    Cancelled, // the user said no
    Busy,      // another command is running; nothing was done
};

// The device a COM port number stands for, for the message when it cannot be
// opened; nothing when it stands for none.
using PortDeviceLookup = std::function<std::optional<std::string>(int comPort)>;

struct LoaderSetup {
    Clock& clock;
    SettingsFolder folder;
    SerialDeviceFactory serialDevices;
    // May be empty: the message then names "COMn".
    PortDeviceLookup portDevice;
    // Run from the command line: no pause after a successful download and
    // before closing, since there is no window to look at.
    bool commandLineMode = false;
};

// What a command line run changes in the session's ways.
struct CommandLineRun {
    // The COM port for this run, in place of the settings file's ComPort; the
    // file itself is left as it is.
    std::optional<int> comPort;
    // Asked after an identification that found no keypad: true to identify
    // again (the hook has waited meanwhile), false to give up. Empty: give up.
    std::function<bool()> retryIdentification;
    // True once the user wants the running job stopped. A firmware upgrade then
    // ends, as a failed one would, before its next block, and no download
    // follows the start-up identification.
    std::function<bool()> stopRequested;
};

// The loader's behaviour apart from its window: the start-up, the keypad
// identification and every command, reporting through a LoaderView. Owns the
// records the serial link, the HID link and the file readers share, and passes
// them by reference.
//
// Commands (the public methods returning CommandOutcome and Start and
// StartupTimer) may not overlap: one started while another runs (a firmware
// upgrade lets window messages run between its blocks) does nothing and returns
// Busy. The view hears setBusy(true) when the outermost command starts and
// setBusy(false) when it ends.
class LoaderSession {
  public:
    LoaderSession(LoaderView& view, LoaderSetup setup);
    LoaderSession(const LoaderSession&) = delete;
    LoaderSession& operator=(const LoaderSession&) = delete;

    // Before the first command.
    void SetCommandLineRun(CommandLineRun run) { run_ = std::move(run); }
    // Asks the running command, and every later one, to stop as a stop of the
    // command line run does (the window is closing): a download stops before
    // its next byte, an erase before its command goes out, an upgrade before
    // its erase or its next block.
    void RequestStop() { stopRequestedByView_ = true; }
    // A firmware upgrade is under way (its blocks are being written).
    bool Upgrading() const { return upgrading_; }

    // FormCreate: creates the settings folders and takes the file named when the
    // arguments (after the program name) hold exactly one. Returns whether the
    // start-up timer is to run: false only after a file of another type.
    bool Start(const std::vector<std::string>& args);
    // TimerStartupTimer: the identification, then for a file from the command
    // line the unattended download, and after its success the window closes
    // (1000 ms later, unless in command line mode), unless the download logged
    // a warning, which the window keeps in view. Runs at most once.
    CommandOutcome StartupTimer();

    // "Ping &Keypad": empties the keypad boxes and the log, then PingKeypad.
    // Succeeded when a keypad answered on serial or its bootloader was found.
    CommandOutcome PingKeypadCommand();
    // "&Open File".
    CommandOutcome Open();
    // "&Download": the user data image or the firmware upgrade.
    CommandOutcome Download();
    CommandOutcome Reboot();
    // "Erase Mem".
    CommandOutcome EraseMem();
    // "Port &Settings": the dialog, and on OK the Ping Keypad command.
    // Succeeded when it closed with OK.
    CommandOutcome PortSettingsCommand();
    // The port search of the dialog's Search button without the dialog: reads
    // the settings, searches COM1 to COM16 and writes the settings file when a
    // keypad answered; otherwise the search failed box. Failed also when the
    // settings file could not be written (logged).
    CommandOutcome SearchPorts();
    // "Exit": closes the window.
    CommandOutcome Exit();

    // Parts of the commands above.
    // The identification: settings, serial keypad, then the USB bootloader;
    // again while no keypad was found and the retry hook wants it. Ends with
    // the view's keypadIdentified.
    void PingKeypad();
    void ContactSerialKeypad();
    // True when a keypad in USB bootloader mode was found. One that is listed
    // but cannot be opened (no access) counts as found, is logged with the
    // reason, and leaves KeypadKnown false.
    [[nodiscard]] bool FindUsbBootloader();

    bool Busy() const { return busy_; }
    int FileType() const { return fileType_; }
    int KeyCount() const { return keyCount_; }
    bool FileLoaded() const { return fileLoaded_; }
    bool DownloadDone() const { return downloadDone_; }
    // The latest download logged a warning (an IMPORTANT line).
    bool DownloadWarned() const { return warned_; }
    // A keypad answered on serial, or its bootloader was found and opened.
    bool KeypadKnown() const;

    const SettingsFolder& Folder() const { return folder_; }
    PortSettings& Settings() { return settings_; }
    KeypadIdentification& Identification() { return identification_; }
    UserDataBuffer& UserData() { return userData_; }
    FirmwareImage& Firmware() { return firmware_; }
    SerialPort& Port() { return port_; }
    KeypadProtocol& Protocol() { return protocol_; }
    HidLink& Hid() { return hid_; }

  private:
    // Counts nested commands; refuses a new outermost one while busy.
    class CommandScope;

    CommandOutcome pingCommand();
    void identifyOnce();
    bool stopRequested() const {
        return stopRequestedByView_ || (run_.stopRequested && run_.stopRequested());
    }
    // Download without the busy check: the user data image or the firmware
    // upgrade, by the type of the opened file.
    CommandOutcome downloadOpenedFile();
    CommandOutcome downloadUserData();
    CommandOutcome downloadFirmware();
    CommandOutcome cancelled();
    void launchBootloaderFailed();
    void clearKeypadBoxes();
    void log(std::string_view text) { view_.appendLogAs(LogKind::Plain, text); }
    void log(LogKind kind, std::string_view text) { view_.appendLogAs(kind, text); }
    // A line the user must read: the window stays open after the download.
    void warn(std::string_view text) {
        warned_ = true;
        log(LogKind::Warning, text);
    }
    void setProgressMaximum(int maximum);
    void pingReminder();
    std::string settingsFile() const { return folder_.loaderSettingsFile(); }
    ProtocolHooks protocolHooks();
    BootloaderHooks bootloaderHooks();

    LoaderView& view_;
    Clock& clock_;
    SettingsFolder folder_;
    PortDeviceLookup portDevice_;
    bool commandLineMode_;
    CommandLineRun run_;

    // The shared records.
    PortSettings settings_;
    KeypadIdentification identification_;
    UserDataBuffer userData_;
    FirmwareImage firmware_;

    SerialPort port_;
    KeypadProtocol protocol_;
    HidLink hid_;
    Bootloader bootloader_;

    // Fields of the main window.
    int fileType_ = kNoFile;
    int keyCount_ = 0;
    bool fileLoaded_ = false;
    bool downloadDone_ = false;
    bool warned_ = false;
    bool oneArgument_ = false;
    bool timerPending_ = false;
    int progressMaximum_ = 1;
    bool busy_ = false;
    // The latest USB search found the bootloader but could not open it.
    bool bootloaderUnusable_ = false;
    bool stopRequestedByView_ = false;
    bool upgrading_ = false;
};

} // namespace tarvo
