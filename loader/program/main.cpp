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

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

bool InputIsTerminal() {
#ifdef _WIN32
    return _isatty(0) != 0;
#else
    return ::isatty(STDIN_FILENO) != 0;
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

    tarvo::RealClock clock;
    tarvo::CliSystem system{
        clock,
        tarvo::DefaultDocumentsFolder(),
        [&clock](const std::string& settingsFolder) {
            return tarvo::MakeSystemDeviceFactory(clock, settingsFolder);
        },
        {},
        InputIsTerminal(),
    };
#ifndef _WIN32
    system.portDevice = [](int comPort, const std::string& settingsFolder) {
        return tarvo::ResolveComPort(comPort, settingsFolder);
    };
#endif
    return tarvo::RunLoaderCli(args, system, std::cout, std::cerr, std::cin);
}
