// The session's tool bar and menu commands.

#include "loader/app/LoaderSession.h"

#include "loader/app/CommandScope.h"
#include "loader/app/FileNames.h"
#include "loader/app/KeypadLetters.h"
#include "loader/files/UpgradeFileReader.h"
#include "loader/files/UserDataFileReader.h"
#include "loader/settings/LoaderSettingsFile.h"
#include "loader/settings/PortSearch.h"

#include <optional>

namespace tarvo {

namespace {

constexpr std::int64_t kPauseAfterDownloadMs = 1000;
// Waited in downloadFirmware between the switch command and the USB search, to give the keypad
// time to come back as a bootloader.
constexpr std::int64_t kBootloaderStartMs = 6000;
constexpr std::int64_t kPauseAfterEraseMs = 2000;
constexpr int kUpgradeBlocks = 109;
// Scale the bar is switched to after a user data download: position 10 of 10 shows it full,
// however far the byte count had moved it.
constexpr int kFullProgress = 10;
// After an upgrade that erased the firmware and did not finish.
constexpr const char* kFirmwareIncompleteLine =
    "\r\n...IMPORTANT: the keypad's firmware is erased or incomplete, so the keypad stays in "
    "its bootloader. Run the upgrade again without unplugging the keypad.";
// Byte 18 of the user data image: the host mode in its upper four bits.
constexpr std::size_t kHostModeByte = 18;

bool IsRs232Letter(char letter) {
    return letter == 'R' || letter == 'r';
}

// The cable question a user data image with host mode `mode` needs on a keypad
// connected as `letter`, if any.
std::optional<LoaderBox> CableQuestion(int mode, char letter) {
    // Any letter other than R or r counts as not RS232, also one that stands for no keypad or for
    // a bootloader. Image mode 1 then asks about the RS232 cable, while modes 2, 3 and 7 ask only
    // on an RS232 connection.
    const bool rs232 = IsRs232Letter(letter);
    if (rs232 && mode == 2)
        return LoaderBox::CableVirtualCom;
    if (rs232 && mode == 7)
        return LoaderBox::CableCdc;
    if (rs232 && mode == 3)
        return LoaderBox::CableHid;
    if (!rs232 && mode == 1)
        return LoaderBox::CableRs232;
    return std::nullopt;
}

// Shows the hourglass while it lives.
class WaitCursor {
  public:
    // The destructor switches the hourglass off on each way out of the block, which keeps the
    // view's on and off calls in pairs.
    explicit WaitCursor(LoaderView& view) : view_(view) { view_.setWaitCursor(true); }
    ~WaitCursor() { view_.setWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    LoaderView& view_;
};

} // namespace

// Keeps a copy of the maximum because the view offers no way to read it back; downloadFirmware
// fills the bar from that copy.
void LoaderSession::setProgressMaximum(int maximum) {
    progressMaximum_ = maximum;
    view_.setProgressMaximum(maximum);
}

// Logged after commands that may leave the keypad boxes out of date; it only prints the hint and
// starts no identification.
void LoaderSession::pingReminder() {
    log(LogKind::RefreshHint, "\r\n\r\nClick \"Port Setup->Ping Keypad\" to refresh data fields.");
}

// Logs the line and hands back the outcome, so a caller can return it directly. The refusals in
// downloadFirmware use just the line and return Failed, since there a check and not the user ended
// the command.
CommandOutcome LoaderSession::cancelled() {
    log(LogKind::Error, "\r\n...Cancelled.");
    return CommandOutcome::Cancelled;
}

void LoaderSession::launchBootloaderFailed() {
    log(LogKind::Error, "\r\n...Launch bootloader failed.");
    log("\r\n...Please replug your keypad and try again.");
}

// The extension of the chosen path decides how the file is read, not the filter picked in the
// dialog. The records are filled here, and Download later works from them without opening the file
// again.
CommandOutcome LoaderSession::Open() {
    CommandScope scope(*this);
    if (!scope.entered())
        return CommandOutcome::Busy;
    view_.clearLog();
    log("Open data file:");
    FileDialogRequest request;
    request.title = "Open Ostrel Data File";
    // Both kinds the loader takes, so that neither is hidden at first.
    request.filters = {{"All keypad files (*.hex *.upg)", "*.hex *.upg"},
                       {"Keypad USER Files (*.hex)", "*.hex"},
                       {"Firmware Upgrade (*.upg)", "*.upg"}};
    request.filterIndex = 1;
    request.folder = folder_.macroFilesFolder();
    request.defaultExtension = "hex";
    const std::optional<std::string> chosen = view_.chooseFileToOpen(request);
    if (!chosen)
        return cancelled();

    const std::string& path = *chosen;
    // Reset only after a file was chosen, so cancelling the dialog leaves the file opened before
    // ready for download. From here on the old file is given up, even if the new one is then
    // refused.
    fileType_ = kNoFile;
    keyCount_ = 0;
    view_.setFileBox(FileBox::FileName, "");
    view_.setFileBox(FileBox::FileType, "");
    view_.setFileBox(FileBox::FileName, path);

    if (HasExtension(path, "hex")) {
        // Set before the read: after a failed read Download still goes to downloadUserData, where
        // a key count below 1 is answered with the box for missing key data.
        fileType_ = kUserDataFile;
        view_.setFileBox(FileBox::FileType, "User Custom Key Definitions (.HEX)");
        view_.repaint();
        std::string reason;
        keyCount_ = ReadUserDataFile(PathFromUtf8(path), userData_, &reason);
        if (keyCount_ < 1) {
            log(LogKind::Error, "\r\n...File read failed.");
            log(LogKind::Detail, FileProblemLine(path, reason));
            return CommandOutcome::Failed;
        }
        log("\r\n...File read successfully (" + std::to_string(keyCount_) + " keys).");
        return CommandOutcome::Succeeded;
    }
    if (HasExtension(path, "upg")) {
        // Cleared before the read so that the version of a file opened earlier cannot satisfy the
        // version check in downloadFirmware.
        firmware_.version = 0;
        fileType_ = kFirmwareFile;
        view_.setFileBox(FileBox::FileType, "Device Firmware Upgrade (.UPG)");
        view_.repaint();
        std::string reason;
        if (ReadUpgradeFile(
                PathFromUtf8(path), firmware_, [this](std::string_view text) { log(text); },
                &reason) != 0) {
            log(LogKind::Error, "\r\n...File read failed.");
            log(LogKind::Detail, FileProblemLine(path, reason));
            return CommandOutcome::Failed;
        }
        log("...File read successfully.");
        // The upper bits give the major number and the low four bits the minor one, both printed
        // in decimal: 0x23 gives 2 and 3 and reads "2.3x".
        log(" New version will be: " + std::to_string(firmware_.version >> 4) + "." +
            std::to_string(firmware_.version & 0x0F) + "x.");
        return CommandOutcome::Succeeded;
    }
    log(LogKind::Error, "\r\nINVALID FILE TYPE.");
    return CommandOutcome::Failed;
}

CommandOutcome LoaderSession::Download() {
    CommandScope scope(*this);
    if (!scope.entered())
        return CommandOutcome::Busy;
    return downloadOpenedFile();
}

// Takes no CommandScope of its own, so the caller must already hold one. The warning flag is
// cleared first, which makes DownloadWarned speak of the latest download alone.
CommandOutcome LoaderSession::downloadOpenedFile() {
    warned_ = false;
    switch (fileType_) {
    case kUserDataFile:
        return downloadUserData();
    case kFirmwareFile:
        return downloadFirmware();
    default:
        view_.showMessage(BoxData(LoaderBox::NoFile));
        log(LogKind::Error, "\r\nDownload cancelled: no data file specified.");
        return CommandOutcome::Failed;
    }
}

// The checks and questions all come before the first byte is sent, so a refusal or a cancel leaves
// the keypad untouched. The image and the connection letter come from the shared records, which
// the file reader and the last identification filled.
CommandOutcome LoaderSession::downloadUserData() {
    if (keyCount_ < 1) {
        view_.showMessage(BoxData(LoaderBox::NoKeyData));
        return CommandOutcome::Failed;
    }
    const char letter = identification_.ConnType;
    // The shift drops the lower four bits: a byte of 0x25 gives mode 2, which on an RS232 keypad
    // asks the virtual COM question.
    const int mode = userData_.bytes[kHostModeByte] >> 4;
    if (const auto question = CableQuestion(mode, letter)) {
        if (view_.ask(BoxData(*question)) != MessageAnswer::Ok)
            return cancelled();
    }
    // Checked after the cable question, so with a mode 1 image a keypad in its bootloader gets
    // that question first and this refusal once it is answered with OK.
    if (letter == kBootloaderLetter) {
        view_.showMessage(BoxData(LoaderBox::BootloaderRefusesKeyData));
        return CommandOutcome::Failed;
    }

    // The log is not cleared: what the file reading and the identification
    // logged before stays above the download's lines, and explains a download
    // that fails for want of a keypad.
    // A file cut exactly between two key records reads as a shorter image; a
    // key count the editor never writes is the sign of it.
    if (keyCount_ != 24 && keyCount_ != 48)
        warn("\r\nIMPORTANT: the file holds " + std::to_string(keyCount_) +
             " keys; it may be cut.");
    // Independent of the check above: a file of 30 keys on layout 1 logs both warnings. Neither
    // stops the download, but each sets the flag that keeps the window open afterwards.
    if (identification_.KeyLayout == 1 && keyCount_ > 24)
        warn("\r\nIMPORTANT: Keypad will only accept first 24 keys of file!");
    log("\r\nDownloading USER HEX file:");
    view_.setProgressPosition(0);
    setProgressMaximum(userData_.byteCount);
    view_.setProgressUnit("bytes");
    view_.repaint();

    int result = kExchangeDone;
    {
        // The inner block ends the hourglass as soon as the transfer returns, before the result is
        // logged and before the closing pause.
        WaitCursor hourglass(view_);
        result = protocol_.WriteUserData();
    }
    // A stop is no failure of the keypad's: the command line says what stopped
    // it, and the window is closing.
    if (result == kExchangeStopped)
        return CommandOutcome::Failed;
    if (result != kExchangeDone) {
        log(LogKind::Error, "\r\n...USER Download FAIL! Error # : " + std::to_string(result));
        if (result == kExchangePortNotOpened)
            log(LogKind::Error, " Could not open COM port.");
        return CommandOutcome::Failed;
    }
    setProgressMaximum(kFullProgress);
    view_.setProgressPosition(kFullProgress);
    view_.repaint();
    downloadDone_ = true;
    log("\r\n...USER Download SUCCESS!");
    pingReminder();
    // The command's scope is still open during this pause, so the session stays busy and refuses
    // other commands until it is over.
    if (!commandLineMode_)
        clock_.sleep(kPauseAfterDownloadMs);
    return CommandOutcome::Succeeded;
}

// Runs in stages: checks of the connection, the bootloader support and the file, then the switch
// into the bootloader if the keypad is not there yet, then a last warning, and only then the
// upgrade over USB. Each stage returns early on failure, so the firmware is not touched until the
// warning is accepted.
CommandOutcome LoaderSession::downloadFirmware() {
    const KeypadIdentification& id = identification_;
    if (IsRs232Letter(id.ConnType)) {
        view_.showMessage(BoxData(LoaderBox::UsbOnly));
        cancelled();
        return CommandOutcome::Failed;
    }
    if (id.BootloaderState != 'Y' && id.BootloaderState != 'y') {
        view_.showMessage(BoxData(LoaderBox::NoFlashSupport));
        cancelled();
        return CommandOutcome::Failed;
    }
    if (firmware_.version == 0) {
        view_.showMessage(BoxData(LoaderBox::NoFileVersion));
        cancelled();
        return CommandOutcome::Failed;
    }
    // A keypad already identified in its bootloader skips the switch, the wait and the new search,
    // and goes straight to the flash warning.
    if (id.ConnType != kBootloaderLetter) {
        if (view_.ask(BoxData(LoaderBox::ActivateBootloader)) != MessageAnswer::Yes)
            return cancelled();
        if (protocol_.SwitchToBootloader() != kExchangeDone) {
            launchBootloaderFailed();
            return CommandOutcome::Failed;
        }
        log("\r\n...PLEASE WAIT.");
        {
            WaitCursor hourglass(view_);
            clock_.sleep(kBootloaderStartMs);
        }
        const bool found = FindUsbBootloader();
        // Told before the result is looked at, so the view also hears the end of a search that
        // found nothing.
        view_.keypadIdentified();
        if (!found) {
            launchBootloaderFailed();
            return CommandOutcome::Failed;
        }
    }
    // Asked once the keypad is in its bootloader. Cancelling sends it no reboot, so a keypad
    // switched above is left in the bootloader; the Reboot command handles that state.
    if (view_.ask(BoxData(LoaderBox::FlashWarning)) != MessageAnswer::Ok)
        return cancelled();

    log("\r\nUpgrading Flash Firmware:");
    view_.repaint();
    setProgressMaximum(kUpgradeBlocks);
    view_.setProgressPosition(0);
    view_.setProgressUnit("blocks");
    int result = 0;
    {
        WaitCursor hourglass(view_);
        // True only around the call below. Window messages run between the blocks, and a handler
        // called then can ask Upgrading() whether an upgrade is what keeps the session busy.
        upgrading_ = true;
        result = bootloader_.UpgradeFirmware(firmware_);
        upgrading_ = false;
    }
    if (result != kUpgradeOk) {
        if (result == kUpgradeStopped)
            log(LogKind::Stopped, "\r\n...FLASH UPGRADE STOPPED.");
        else
            log(LogKind::Error, "\r\n...FLASH UPGRADE FAIL! Error # : " + std::to_string(result));
        // Applies to a stop as well as to a failure: either may come after the erase, and the
        // bootloader object knows whether it did.
        if (bootloader_.FirmwareIncomplete())
            log(LogKind::Warning, kFirmwareIncompleteLine);
        return CommandOutcome::Failed;
    }
    downloadDone_ = true;
    log("\r\n...FLASH UPGRADE SUCCESS!");
    view_.setProgressPosition(progressMaximum_);
    view_.repaint();
    // The boxes still describe the keypad as it was before the upgrade, so they are emptied
    // instead of showing the old firmware's data.
    clearKeypadBoxes();
    view_.repaint();
    return CommandOutcome::Succeeded;
}

CommandOutcome LoaderSession::Reboot() {
    CommandScope scope(*this);
    if (!scope.entered())
        return CommandOutcome::Busy;
    const char letter = identification_.ConnType;
    if (letter != kBootloaderLetter && !IsSerialKeypadLetter(letter)) {
        view_.showMessage(BoxData(LoaderBox::RebootWithoutKeypad));
        return CommandOutcome::Failed;
    }
    view_.clearLog();
    log("Rebooting keypad.");
    view_.repaint();
    // The last identification picks the link: a keypad in its bootloader is reached through the
    // bootloader object, any other through the serial protocol. The two report with different
    // result types, each reduced here to one flag.
    const bool ok = letter == kBootloaderLetter
                        ? bootloader_.RebootFromBootloader() == LinkResult::Done
                        : protocol_.RebootKeypad() == kExchangeDone;
    if (ok)
        log("\r\n...SUCCESS!\r\n...Your keypad should reboot momentarily.");
    else
        log(LogKind::Error, "\r\n...Command FAILED.");
    pingReminder();
    return ok ? CommandOutcome::Succeeded : CommandOutcome::Failed;
}

CommandOutcome LoaderSession::EraseMem() {
    CommandScope scope(*this);
    if (!scope.entered())
        return CommandOutcome::Busy;
    // Stricter than Reboot, which also takes a keypad in its bootloader: the erase goes through
    // the serial protocol only.
    if (!IsSerialKeypadLetter(identification_.ConnType)) {
        view_.showMessage(BoxData(LoaderBox::EraseWithoutKeypad));
        return CommandOutcome::Failed;
    }
    if (view_.ask(BoxData(LoaderBox::EraseConfirmation)) != MessageAnswer::Ok)
        return CommandOutcome::Cancelled;

    view_.clearLog();
    log("Erasing Keypad User Settings:");
    view_.repaint();
    // Lives to the end of the method, so the hourglass also covers the wait after the erase. It is
    // declared after the scope and therefore goes away before the command stops being busy.
    WaitCursor hourglass(view_);
    // The erase command, then the keypad's restart.
    constexpr int kEraseSteps = 2;
    view_.showSteps(0, kEraseSteps, "steps");
    const int result = protocol_.EraseUserMemory();
    // The keypad's answer decides, also when a stop came meanwhile; only
    // without one is the outcome unknown.
    const bool stopped = stopRequested();
    if (result == kExchangeDone) {
        view_.showSteps(1, kEraseSteps, "steps");
        view_.setKeypadBox(KeypadBox::NV, "");
        log("\r\n...ERASE COMPLETE.");
        // After a stop the reboot command was not sent.
        if (!stopped)
            log("\r\n\r\nYour keypad should reboot momentarily.");
    } else if (result == kExchangeStopped) {
        log(LogKind::Stopped,
            "\r\n...Erase stopped before the keypad was asked to erase: nothing was erased.");
    } else if (result == kEraseStopped) {
        log(LogKind::Stopped,
            "\r\n...Erase stopped: the keypad's memory may or may not be erased.");
    } else {
        log(LogKind::Error, "\r\n...ERASE FAILED.");
        if (result == kExchangePortNotOpened)
            log(LogKind::Error, "\r\n...Could not open COM port.");
    }
    view_.repaint();
    // After a stop the keypad was not told to restart: no wait for it.
    if (!stopped)
        clock_.sleep(kPauseAfterEraseMs);
    // Step 2 stands for the restart, so it is reported only after a completed erase whose wait has
    // run; a failed erase waits too but stays at step 0.
    if (result == kExchangeDone && !stopped)
        view_.showSteps(kEraseSteps, kEraseSteps, "steps");
    pingReminder();
    return result == kExchangeDone ? CommandOutcome::Succeeded : CommandOutcome::Failed;
}

CommandOutcome LoaderSession::PortSettingsCommand() {
    CommandScope scope(*this);
    if (!scope.entered())
        return CommandOutcome::Busy;
    // Holds references to the session's records and serial link, so what the dialog changes is
    // changed in the session itself; the two paths are copies.
    PortDialogContext context{settings_,       port_,          protocol_,
                              identification_, settingsFile(), folder_.path()};
    if (!view_.showPortSettings(context))
        return CommandOutcome::Cancelled;
    // The outcome is dropped: OK in the dialog counts as success even when no keypad answers
    // afterwards.
    pingCommand();
    return CommandOutcome::Succeeded;
}

CommandOutcome LoaderSession::SearchPorts() {
    CommandScope scope(*this);
    if (!scope.entered())
        return CommandOutcome::Busy;
    // A file that cannot be read is not written over below; the write says so.
    ReadSettings(settingsFile(), settings_);
    bool found = false;
    {
        WaitCursor hourglass(view_);
        found = SearchForKeypad(port_, protocol_, settings_, identification_);
    }
    if (!found) {
        view_.showMessage(BoxData(LoaderBox::SearchFailed));
        return CommandOutcome::Failed;
    }
    // Reached only with a keypad found, so a failed search leaves the stored port as it was.
    const Result written = WriteSettings(settingsFile(), settings_, identification_.ConnType);
    if (!written.ok()) {
        // The keypad is there, but the next identification would not find it.
        log(LogKind::Error, "\r\n INI   : ERROR! The port found (COM" +
                                std::to_string(settings_.ComPort) +
                                ") is not stored: " + written.error() + ".");
        return CommandOutcome::Failed;
    }
    return CommandOutcome::Succeeded;
}

CommandOutcome LoaderSession::Exit() {
    // Checks the flag without opening a CommandScope: a scope would tell the view it is busy, and
    // a busy window refuses to close.
    if (busy_)
        return CommandOutcome::Busy;
    view_.closeWindow();
    return CommandOutcome::Succeeded;
}

} // namespace tarvo
