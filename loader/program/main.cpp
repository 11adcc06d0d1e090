// TarvoLoad: the window, or with --cli the same work on the standard streams.

#include "CliOptions.h"
#include "ComPortNames.h"
#include "DocumentsFolder.h"
#include "LoaderCli.h"
#include "ProgramArguments.h"
#include "SystemSerialDevice.h"
#if TARVO_WITH_WINDOW
#include "RunLoaderWindow.h"
#endif

#include <atomic>
#include <csignal>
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

// The Ctrl+C presses of this run. A signal handler can reach nothing but
// static storage; it only counts, and the serial and USB waits look at the
// count.
std::atomic<int> gInterrupts{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free count");

extern "C" void CountInterrupt(int) {
    gInterrupts.fetch_add(1, std::memory_order_relaxed);
#ifdef _WIN32
    // The handler is reset before it runs; the next press is caught too.
    std::signal(SIGINT, CountInterrupt);
#endif
}

void CatchInterrupts() {
#ifdef _WIN32
    std::signal(SIGINT, CountInterrupt);
#else
    // Without SA_RESTART, so a question waiting for its answer ends at once.
    struct sigaction action {};
    action.sa_handler = CountInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ::sigaction(SIGINT, &action, nullptr);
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

    CatchInterrupts();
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
        &gInterrupts,
    };
#ifndef _WIN32
    system.portDevice = [](int comPort, const std::string& settingsFolder) {
        return tarvo::ResolveComPort(comPort, settingsFolder);
    };
#endif
    return tarvo::RunLoaderCli(args, system, std::cout, std::cerr, std::cin);
}
