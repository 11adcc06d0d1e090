#include "LoaderCli.h"

#include "CliOptions.h"
#include "CliView.h"
#include "LoaderSession.h"
#include "TarvoVersion.h"

#include <utility>

namespace tarvo {

namespace {

int ExitStatus(bool succeeded) {
    return succeeded ? kExitSucceeded : kExitFailed;
}

bool Succeeded(CommandOutcome outcome) {
    return outcome == CommandOutcome::Succeeded;
}

int RunJob(const CliOptions& options, LoaderSession& session) {
    switch (options.action) {
    case CliAction::Download:
        // As the unattended start: the download follows the identification.
        if (!session.Start({options.file}))
            return kExitFailed;
        return ExitStatus(Succeeded(session.StartupTimer()) && session.DownloadDone());
    case CliAction::Identify:
        session.Start({});
        return ExitStatus(Succeeded(session.StartupTimer()));
    case CliAction::Erase:
        session.Start({});
        session.StartupTimer();
        return ExitStatus(Succeeded(session.EraseMem()));
    case CliAction::Reboot:
        session.Start({});
        session.StartupTimer();
        return ExitStatus(Succeeded(session.Reboot()));
    case CliAction::Search: {
        session.Start({});
        const bool found = Succeeded(session.SearchPorts());
        session.PingKeypadCommand();
        return ExitStatus(found);
    }
    case CliAction::Help:
    case CliAction::Version:
        break;
    }
    return kExitUsage;
}

} // namespace

int RunLoaderCli(const std::vector<std::string>& args, const CliSystem& system, std::ostream& out,
                 std::ostream& err, std::istream& in) {
    const CliParseResult parsed = ParseCliOptions(args);
    if (!parsed.options) {
        err << "TarvoLoad: " << parsed.error << "\n\n" << LoaderUsage();
        return kExitUsage;
    }
    const CliOptions& options = *parsed.options;
    if (options.action == CliAction::Help) {
        out << LoaderUsage();
        return kExitSucceeded;
    }
    if (options.action == CliAction::Version) {
        out << "TarvoLoad " << TARVO_VERSION << '\n';
        return kExitSucceeded;
    }

    SettingsFolder folder(system.documentsFolder);
    const std::string settingsFolder = folder.path();
    PortDeviceLookup portDevice;
    if (system.portDevice)
        portDevice = [lookup = system.portDevice, settingsFolder](int comPort) {
            return lookup(comPort, settingsFolder);
        };
    CliView view(out, err, in, options.answers, system.inputIsTerminal);
    LoaderSession session(view, LoaderSetup{system.clock, std::move(folder),
                                            system.serialDevices(settingsFolder),
                                            std::move(portDevice), true});
    const int status = RunJob(options, session);
    view.finish();
    return status;
}

} // namespace tarvo
