// The session's start-up and the keypad identification.

#include "loader/app/LoaderSession.h"

#include "common/SystemErrorText.h"
#include "loader/app/CommandScope.h"
#include "loader/app/FileNames.h"
#include "loader/app/KeypadLetters.h"
#include "loader/app/PortOpenError.h"
#include "loader/files/UpgradeFileReader.h"
#include "loader/files/UserDataFileReader.h"
#include "loader/settings/LoaderSettingsFile.h"
#include "loader/usb/HidIdentity.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace tarvo {

namespace {

// How long StartupTimer waits between a finished download and closing the window; command line
// mode skips the wait.
constexpr std::int64_t kCloseAfterDownloadMs = 1000;

// Copies up to the first NUL or width characters, whichever comes first, so a field filled to its
// end without a NUL is not read past.
std::string FixedText(const char* text, std::size_t width) {
    return std::string(text, ::strnlen(text, width));
}

// Two digits and the NUL fill the three characters exactly: 0x0A gives "0A".
std::string HexByte(std::uint8_t value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

// Knows the same letters as IsSerialKeypadLetter; a letter added to one belongs in the other, or a
// keypad counts as known while its contact is logged as failed. Null stands for any other letter,
// 0 included.
const char* ConnectionTypeText(char letter) {
    switch (letter) {
    case 'D':
        return "Connection type = Default USB CDC VCP";
    case 'R':
    case 'r':
        return "Connection type = RS232";
    case 'U':
    case 'u':
        return "Connection type = Virtual COM";
    case 'V':
    case 'v':
        return "Connection type = USB CDC Virtual COM";
    default:
        return nullptr;
    }
}

// The case of the letter matters: 'Y' and 'y' differ in the capital of the text shown, and
// whatever is not listed, 0 included, becomes "n/a".
const char* BootloaderStateText(char letter) {
    switch (letter) {
    case 'N':
        return "No";
    case 'Y':
        return "Installed";
    case 'y':
        return "installed";
    default:
        return "n/a";
    }
}

// The Base Model text for the model bytes 4-6 of the bootloader's feature report.
const char* BaseModelText(const HidLink::FeatureReport& report) {
    // The three bytes are compared as text with case, so '2' '4' 'v' matches but "24V" does not.
    // An unknown model gives null, and the caller then leaves its box alone.
    const std::string model{static_cast<char>(report[4]), static_cast<char>(report[5]),
                            static_cast<char>(report[6])};
    if (model == "24v")
        return "Base Model Orin24";
    if (model == "48v")
        return "Base Model Orin48";
    if (model == "24s")
        return "Base Model Tarvo24";
    if (model == "48s")
        return "Base Model Tarvo48";
    return nullptr;
}

// What to do about a bootloader that would not open: on Linux access to the
// keypad's HID devices comes from the udev rule of the installation (a detail
// under the failure); elsewhere, or for another reason, the replug advice.
std::pair<LogKind, std::string> UsbOpenHint(const std::string& reason) {
#ifdef __linux__
    // Reasons are compared as text, so this works only while the link words them as
    // SystemErrorText does. An empty reason also gets the udev advice.
    if (reason.empty() || reason == SystemErrorText(EACCES) || reason == SystemErrorText(EPERM))
        return {LogKind::Detail,
                "\r\n        Install the udev rule 70-tarvo-keypad.rules (see the README, \"USB "
                "access and the udev rule\"), then replug your keypad."};
#else
    (void)reason;
#endif
    return {LogKind::Plain, "\r\n...Please replug your keypad and try again."};
}

} // namespace

// The hooks are built while members are still being initialized. That works because building them
// only captures this; the members they use are read when a hook is called.
LoaderSession::LoaderSession(LoaderView& view, LoaderSetup setup)
    : view_(view), clock_(setup.clock), folder_(std::move(setup.folder)),
      portDevice_(std::move(setup.portDevice)), commandLineMode_(setup.commandLineMode),
      port_(settings_, clock_, std::move(setup.serialDevices)),
      protocol_(port_, identification_, userData_, protocolHooks()), hid_(clock_, identification_),
      bootloader_(hid_, clock_, bootloaderHooks()) {}

// These hooks capture this, so the session must stay at its address as long as the protocol can
// call them. Progress text is logged as plain, failures as errors.
ProtocolHooks LoaderSession::protocolHooks() {
    ProtocolHooks hooks;
    hooks.logProgress = [this](const std::string& text) { log(text); };
    hooks.stepProgress = [this] { view_.stepProgress(); };
    hooks.repaint = [this] { view_.repaint(); };
    hooks.stopRequested = [this] { return stopRequested(); };
    hooks.logFailure = [this](const std::string& text) { log(LogKind::Error, text); };
    return hooks;
}

BootloaderHooks LoaderSession::bootloaderHooks() {
    BootloaderHooks hooks;
    hooks.logProgress = [this](const std::string& text) { log(text); };
    hooks.logStep = [this](const std::string& text) { log(LogKind::Step, text); };
    hooks.planSteps = [this](const std::vector<std::int64_t>& waitsMs) {
        view_.weighSteps(waitsMs);
    };
    hooks.stepProgress = [this] { view_.stepProgress(); };
    // Read at each call, so a maximum changed after construction still reaches the bootloader
    // code.
    hooks.progressMaximum = [this] { return progressMaximum_; };
    hooks.setProgressPosition = [this](int position) { view_.setProgressPosition(position); };
    hooks.repaint = [this] { view_.repaint(); };
    hooks.processMessages = [this] { view_.processMessages(); };
    hooks.stopRequested = [this] { return stopRequested(); };
    hooks.setBootloaderText = [this](const std::string& text) {
        view_.setKeypadBox(KeypadBox::Bootloader, text);
    };
    hooks.setVersionText = [this](const std::string& text) {
        view_.setKeypadBox(KeypadBox::Version1, text);
    };
    return hooks;
}

// A bootloader that was found but could not be opened does not count as known, which lets
// PingKeypad offer a retry and makes the ping commands return Failed.
bool LoaderSession::KeypadKnown() const {
    return IsSerialKeypadLetter(identification_.ConnType) ||
           (identification_.ConnType == kBootloaderLetter && !bootloaderUnusable_);
}

// Prepares the session and, given exactly one argument, reads that file; the download itself waits
// for StartupTimer. The result says whether that timer should run. A file that fails to read still
// returns true, so the keypad is identified anyway; a wrong extension or a busy session returns
// false.
bool LoaderSession::Start(const std::vector<std::string>& args) {
    CommandScope scope(*this);
    if (!scope.entered())
        return false;
    fileType_ = kNoFile;
    keyCount_ = 0;
    fileLoaded_ = false;
    // Failures leave the folders missing; the settings then take their defaults.
    static_cast<void>(folder_.create(false));
    // Two or more arguments are treated like none: nothing is opened and the timer only identifies
    // the keypad.
    oneArgument_ = args.size() == 1;
    timerPending_ = true;
    if (!oneArgument_)
        return true;

    const std::string& path = args.front();
    log("Open data file (from command line):");
    view_.setFileBox(FileBox::FileName, path);
    if (HasExtension(path, "hex")) {
        fileType_ = kUserDataFile;
        view_.setFileBox(FileBox::FileType, "User Custom Key Definition (.HEX)");
        std::string reason;
        keyCount_ = ReadUserDataFile(PathFromUtf8(path), userData_, &reason);
        // The user data reader returns a key count, so 48 is a success while 0 or a negative value
        // is a failure. The upgrade reader below works the other way round: 0 is its success.
        fileLoaded_ = keyCount_ >= 1;
        log(fileLoaded_ ? LogKind::Plain : LogKind::Error,
            fileLoaded_ ? "\r\n...File read successfully." : "\r\n***File read FAILED!");
        if (!fileLoaded_)
            log(LogKind::Detail, FileProblemLine(path, reason));
    } else if (HasExtension(path, "upg")) {
        fileType_ = kFirmwareFile;
        view_.setFileBox(FileBox::FileType, "Device Firmware Upgrade(.UPG)");
        std::string reason;
        fileLoaded_ = ReadUpgradeFile(
                          PathFromUtf8(path), firmware_,
                          [this](std::string_view text) { log(text); }, &reason) == 0;
        log(fileLoaded_ ? LogKind::Plain : LogKind::Error,
            fileLoaded_ ? "\r\n...File read successfully." : "\r\n...File read FAILED!");
        if (!fileLoaded_)
            log(LogKind::Detail, FileProblemLine(path, reason));
    } else {
        log(LogKind::Error, "\r\n... ERROR: INVALID FILE TYPE! *** Use HEX, UPG or CKD ***\r\n");
        // Clearing the flag makes Start return false, and a StartupTimer call would then fail
        // before it contacts the keypad.
        timerPending_ = false;
    }
    return timerPending_;
}

// Identifies the keypad and then, if a file came as the only argument, downloads it and may close
// the window. Without that file the outcome is that of the identification alone; with it, the
// outcome is that of the download.
CommandOutcome LoaderSession::StartupTimer() {
    bool close = false;
    CommandOutcome outcome = CommandOutcome::Failed;
    {
        CommandScope scope(*this);
        if (!scope.entered())
            return CommandOutcome::Busy;
        if (!timerPending_)
            return CommandOutcome::Failed;
        // Cleared before the work starts, so the start-up runs once: a later call finds the flag
        // down and fails, and one arriving meanwhile gets Busy.
        timerPending_ = false;
        PingKeypad();
        if (!oneArgument_)
            return KeypadKnown() ? CommandOutcome::Succeeded : CommandOutcome::Failed;
        // The identification may have been stopped by the user; the download must not start after
        // that.
        if (stopRequested())
            return CommandOutcome::Failed;
        if (!fileLoaded_ || (fileType_ != kUserDataFile && fileType_ != kFirmwareFile))
            return CommandOutcome::Failed;
        // Reset so that the test after the download sees the result of this one only.
        downloadDone_ = false;
        outcome = downloadOpenedFile();
        // The window closes by itself only after a completed download without a warning. The wait
        // runs inside the scope, so other commands are still refused during it.
        if (downloadDone_ && !warned_) {
            if (!commandLineMode_)
                clock_.sleep(kCloseAfterDownloadMs);
            close = true;
        }
    }
    // Closed once the command has ended, so the window does not refuse it.
    if (close)
        view_.closeWindow();
    return outcome;
}

CommandOutcome LoaderSession::PingKeypadCommand() {
    CommandScope scope(*this);
    if (!scope.entered())
        return CommandOutcome::Busy;
    return pingCommand();
}

// Takes no CommandScope itself: a second scope inside a running command would not be entered.
// Callers must hold one already.
CommandOutcome LoaderSession::pingCommand() {
    clearKeypadBoxes();
    view_.clearLog();
    view_.repaint();
    PingKeypad();
    return KeypadKnown() ? CommandOutcome::Succeeded : CommandOutcome::Failed;
}

void LoaderSession::clearKeypadBoxes() {
    for (KeypadBox box : kAllKeypadBoxes)
        view_.setKeypadBox(box, "");
}

// Tries at least once and repeats only while the keypad is unknown and the retry hook agrees;
// without a hook there is one attempt. The view is told at the end in either case, so it must not
// take the call as success.
void LoaderSession::PingKeypad() {
    for (;;) {
        identifyOnce();
        if (KeypadKnown() || !run_.retryIdentification || !run_.retryIdentification())
            break;
    }
    view_.keypadIdentified();
}

// One attempt: the serial port first if one is set, then the USB bootloader. The settings are read
// anew each time, so a port changed between two attempts takes effect.
void LoaderSession::identifyOnce() {
    bootloaderUnusable_ = false;
    log("\r\nReading TarvoLoad.ini:");
    // A file that cannot be read gives the defaults, as a missing one does, but
    // the user is told why.
    if (const std::string error = ReadSettings(settingsFile(), settings_); !error.empty())
        log(LogKind::Error, "\r\n INI   : ERROR! " + error + ".");
    // Must follow ReadSettings, which would otherwise overwrite the port given for this run. Only
    // the settings in memory change here.
    if (run_.comPort)
        settings_.ComPort = *run_.comPort;
    // Port 0 means that none is set; the serial link is then skipped and only USB is searched.
    if (settings_.ComPort != 0) {
        log("\r\n INI   : Found port setting (COM" + std::to_string(settings_.ComPort) +
            ", Baud=" + std::to_string(settings_.BaudRate) + ").");
        if (settings_.DownloadDelay != 0)
            log("\r\n       : DownloadDelay = " + std::to_string(settings_.DownloadDelay));
        log("\r\nChecking for Keypad on COM port:");
        ContactSerialKeypad();
        // Any answer ends the search, even a letter that KeypadKnown does not accept; USB is tried
        // only when the letter is 0.
        if (identification_.ConnType != 0)
            return;
        // The serial error waits for the USB search, so a keypad in its bootloader does not
        // produce it. A bootloader that would not open counts as found too and has logged its own
        // advice.
        if (!FindUsbBootloader()) {
            log(LogKind::Error, "\r\n RS232 : ERROR! Keypad not found.");
            log(LogKind::CableHint, "\r\n ===> Check your Keypad cable or adjust Port Setup.");
        }
        return;
    }
    if (!FindUsbBootloader()) {
        log(LogKind::Error, "\r\nINI   : ERROR! No TarvoLoad.ini ComPort value.");
        log(LogKind::PortHint, "\r\n        Click on \"Port Setup\" to change port settings.");
    }
}

void LoaderSession::ContactSerialKeypad() {
    // A reference, so the reads after the query see what it left in identification_.
    const KeypadIdentification& id = identification_;
    view_.setKeypadBox(KeypadBox::ComPort, "Port = COM" + std::to_string(settings_.ComPort) +
                                               "  (" + std::to_string(settings_.BaudRate) +
                                               " baud)");
    log("\r\n Serial: Contacting device. ");
    view_.setWaitCursor(true);
    protocol_.QueryIdentification();
    // Restored before the result is examined, so the early returns below cannot leave the wait
    // cursor on.
    view_.setWaitCursor(false);
    if (!id.PortOpened) {
        log(LogKind::Error, "Can't open COM. ");
        log(LogKind::Detail,
            PortOpenErrorLine(settings_.ComPort, port_.LastOpenError(),
                              portDevice_ ? portDevice_(settings_.ComPort) : std::nullopt));
        return;
    }

    if (const char* text = ConnectionTypeText(id.ConnType)) {
        view_.setKeypadBox(KeypadBox::ComPort2, text);
        log("SUCCESS.");
    } else {
        view_.setKeypadBox(KeypadBox::ComPort2, "Connection type = unknown");
        log(LogKind::Error, "Failed.");
    }
    view_.setKeypadBox(KeypadBox::Bootloader, BootloaderStateText(id.BootloaderState));
    // 'D' has to be tested first, since as a capital it would otherwise show "Blank". For the
    // rest, bit 0x20 tells lower case from capitals: 'r' (0x72) is "Programmed", 'R' (0x52) is
    // "Blank", and so is 0.
    if (id.ConnType == 'D')
        view_.setKeypadBox(KeypadBox::NV, "Unknown (SW = DEF)");
    else if ((static_cast<unsigned char>(id.ConnType) & 0x20) != 0)
        view_.setKeypadBox(KeypadBox::NV, "Programmed");
    else
        view_.setKeypadBox(KeypadBox::NV, "Blank");

    log("\r\n Serial: Getting version information. ");
    // The last byte of each field is left out of the width, so the text is at most one character
    // shorter than its array.
    const std::string version = FixedText(id.VersionText, sizeof id.VersionText - 1);
    if (version.empty()) {
        log(LogKind::Error, "Failed.");
        view_.setKeypadBox(KeypadBox::Version1, "Version = unknown");
        return;
    }
    log("SUCCESS.");
    const std::string tag = FixedText(id.VersionTag, sizeof id.VersionTag - 1);
    view_.setKeypadBox(KeypadBox::Version1, tag.empty() ? version : version + "    (" + tag + ")");
    // An empty model, like a zero firmware byte below, leaves its box as it was.
    if (const std::string model = FixedText(id.ModelText, sizeof id.ModelText - 1); !model.empty())
        view_.setKeypadBox(KeypadBox::Version2, model);
    if (id.FirmwareByte != 0)
        view_.setKeypadBox(KeypadBox::Firmware, HexByte(id.FirmwareByte));
}

// Returns whether a bootloader is present, not whether it can be used: one that will not open
// returns true with bootloaderUnusable_ set. The first lookup only asks whether the system lists
// one, the second opens it, which tells "not there" from "not accessible".
bool LoaderSession::FindUsbBootloader() {
    bootloaderUnusable_ = false;
    if (!IsBootloaderKind(hid_.FindHidDevice(false, false)))
        return false;
    if (!IsBootloaderKind(hid_.FindHidDevice(true, false))) {
        // Listed by the system, but it would not open: nothing can be done with it.
        const std::string reason = hid_.LastOpenError();
        // Stays after the reason has been copied, so that closing cannot change the text logged
        // below.
        hid_.CloseHidQuery();
        bootloaderUnusable_ = true;
        log(LogKind::Error, "\r\n USB   : Bootloader found, but it cannot be opened: " +
                                (reason.empty() ? std::string("no reason given") : reason) + ".");
        const auto [kind, hint] = UsbOpenHint(reason);
        log(kind, hint);
        return true;
    }
    HidLink::FeatureReport report{};
    // A nonzero result skips the model and version but still counts as found.
    if (hid_.GetHidFeature(report)) {
        hid_.CloseHidQuery();
        return true;
    }
    if (const char* model = BaseModelText(report))
        view_.setKeypadBox(KeypadBox::Version2, model);
    // Closed before the version is read, because bootloader_ works through this same hid_ link and
    // can report that it was not opened.
    hid_.CloseHidQuery();

    log("\r\n USB   : Bootloader found - ");
    // Only a link that did not open is reported here; other results add nothing to the log at this
    // point, and the bootloader counts as found in each case.
    if (bootloader_.ReadBootloaderVersion() == LinkResult::NotOpened) {
        log(LogKind::Error, "Get version ERROR.");
        log("\r\n...Please replug your keypad and try again.");
    }
    return true;
}

} // namespace tarvo
