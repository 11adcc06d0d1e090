#pragma once

#include "common/Clock.h"
#include "loader/serial/SerialDevice.h"

#include <atomic>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tarvo {

inline constexpr int kExitSucceeded = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
// Stopped by Ctrl+C (128 + SIGINT, as shells report it); SIGTERM and SIGHUP
// give 128 + their number (StoppedExitStatus).
inline constexpr int kExitInterrupted = 130;

// What a command line run takes from the system it runs on.
struct CliSystem {
    Clock& clock;
    // The user's Documents folder; the settings folder is built inside it.
    std::string documentsFolder;
    // The serial devices, given the settings folder (for its ports/COMn links).
    std::function<SerialDeviceFactory(const std::string& settingsFolder)> serialDevices;
    // The device a COM port number stands for; may be empty.
    std::function<std::optional<std::string>(int comPort, const std::string& settingsFolder)>
        portDevice;
    // Whether questions can be asked on standard input.
    bool inputIsTerminal = false;
    // Whether standard output is a terminal (progress redrawn in place).
    bool outputIsTerminal = false;
    // Counts the stop signals (Ctrl+C, SIGTERM, SIGHUP; set by a signal
    // handler); none: the run cannot be interrupted.
    const std::atomic<int>* interrupts = nullptr;
    // The number of the latest stop signal; none or 0: Ctrl+C.
    const std::atomic<int>* stopSignal = nullptr;
};

// TarvoLoad without its window: `args` are the arguments after the program
// name (--cli among them, or --help or --version). Returns the exit status:
// kExitSucceeded when the job succeeded, kExitFailed when it failed or was
// cancelled, kExitUsage for a wrong command line, 128 + the signal when a stop
// signal stopped it (kExitInterrupted for Ctrl+C).
int RunLoaderCli(const std::vector<std::string>& args, const CliSystem& system, std::ostream& out,
                 std::ostream& err, std::istream& in);

} // namespace tarvo
