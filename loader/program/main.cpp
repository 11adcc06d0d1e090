// TarvoLoad: the window, or with --cli the same work on the standard streams.

#include "common/DocumentsFolder.h"
#include "common/ParentConsole.h"
#include "common/ProgramArguments.h"
#include "loader/cli/CliOptions.h"
#include "loader/cli/LoaderCli.h"
#include "loader/cli/StopSignals.h"
#include "loader/serial/SystemSerialDevice.h"
#if TARVO_WITH_WINDOW
#include "loader/window/RunLoaderWindow.h"
#endif

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

bool IsTerminal(int fd) {
#ifdef _WIN32
    return _isatty(fd) != 0;
#else
    return ::isatty(fd) != 0;
#endif
}

// The progress line is redrawn with "\r" and the erase-to-end sequence, which a
// Windows console understands once asked to.
void EnableTerminalSequences() {
#if defined(_WIN32) && defined(ENABLE_VIRTUAL_TERMINAL_PROCESSING)
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (out != INVALID_HANDLE_VALUE && ::GetConsoleMode(out, &mode))
        ::SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
#endif
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = tarvo::ProgramArguments(argc, argv);
    if (!tarvo::WantsCommandLine(args)) {
#if TARVO_WITH_WINDOW
        return tarvo::loader::RunLoaderWindow(argc, argv);
#else
        std::cerr
            << "TarvoLoad: this build has no window (Qt 6 Widgets was not found); use --cli.\n\n"
            << tarvo::LoaderUsage();
        return tarvo::kExitUsage;
#endif
    }

    // Built as a window program on Windows: the command line writes to the
    // console it was started from.
    tarvo::UseParentConsole();
    // Ctrl+C, SIGTERM and SIGHUP stop the run cleanly: the serial and USB waits
    // look at the count.
    const tarvo::StopSignalRecord& stops = tarvo::CatchStopSignals();
    EnableTerminalSequences();
    tarvo::RealClock clock;
    tarvo::CliSystem system{
        clock,
        tarvo::DefaultDocumentsFolder(),
        [&clock](const std::string& settingsFolder) {
            return tarvo::MakeSystemDeviceFactory(clock, settingsFolder);
        },
        {},
        IsTerminal(0),
        IsTerminal(1),
        &stops.count,
        &stops.latest,
    };
    system.portDevice = [](int comPort, const std::string& settingsFolder) {
        return tarvo::SystemPortDevice(comPort, settingsFolder);
    };
    return tarvo::RunLoaderCli(args, system, std::cout, std::cerr, std::cin);
}
