/*
 * Takes one command line from its arguments to an exit status. A wrong command line, the help, the
 * version and the port list return before a session exists. For other jobs the port is settled
 * first, then the view, the optional wait and the session are built, and RunJob drives the
 * session. One count of stop signals is shared by the view, the wait, the serial devices and the
 * job, and a stop overrides the job's own status at the end.
 */
#include "loader/cli/LoaderCli.h"

#include "common/UsageError.h"
#include "generated/TarvoVersion.h"
#include "loader/app/LoaderSession.h"
#include "loader/cli/CliOptions.h"
#include "loader/cli/CliView.h"
#include "loader/cli/PortList.h"
#include "loader/cli/StopSignals.h"
#include "loader/cli/StoppableSerialDevice.h"
#include "loader/serial/SerialPort.h"

#include <algorithm>
#include <utility>

namespace tarvo {

namespace {

// How often --wait looks at Ctrl+C while it waits its second.
constexpr std::int64_t kWaitSliceMs = 100;
// Upper limit of one pause between two looks; the last pause is cut to the time left.
constexpr std::int64_t kWaitStepMs = 1000;

int ExitStatus(bool succeeded) {
    return succeeded ? kExitSucceeded : kExitFailed;
}

bool Succeeded(CommandOutcome outcome) {
    return outcome == CommandOutcome::Succeeded;
}

// `holdLog` comes right before the identification, so that --wait shows the
// log of the attempt that found the keypad (or of the last one) only.
int RunJob(const CliOptions& options, LoaderSession& session, CliView& view,
           const std::function<bool()>& interrupted) {
    // Does nothing without --wait, so the log is then shown as it comes.
    const auto holdLog = [&] {
        if (options.waitSeconds)
            view.holdLog();
    };
    switch (options.action) {
    case CliAction::Download:
        // As the unattended start: the download follows the identification.
        // A file that cannot be read ends the run before the keypad is
        // contacted: the log has said why.
        if (!session.Start({options.file}) || !session.FileLoaded())
            return kExitFailed;
        holdLog();
        // Identification alone is not enough: DownloadDone() is asked only once StartupTimer() has
        // succeeded, and both must hold for exit status 0.
        return ExitStatus(Succeeded(session.StartupTimer()) && session.DownloadDone());
    case CliAction::Identify:
        session.Start({});
        holdLog();
        return ExitStatus(Succeeded(session.StartupTimer()));
    case CliAction::Erase:
        session.Start({});
        holdLog();
        // The outcome is not used here: unless a stop signal came, EraseMem() runs either way and
        // its outcome alone gives the status.
        session.StartupTimer();
        if (interrupted())
            return kExitFailed;
        return ExitStatus(Succeeded(session.EraseMem()));
    case CliAction::Reboot:
        session.Start({});
        holdLog();
        session.StartupTimer();
        if (interrupted())
            return kExitFailed;
        return ExitStatus(Succeeded(session.Reboot()));
    case CliAction::Search: {
        session.Start({});
        // Kept before the ping, so the status tells whether the search succeeded, whatever the
        // ping then finds.
        const bool found = Succeeded(session.SearchPorts());
        holdLog();
        session.PingKeypadCommand();
        return ExitStatus(found);
    }
    // RunLoaderCli answers these before it builds a session; they are named only to complete the
    // switch.
    case CliAction::Help:
    case CliAction::Version:
    case CliAction::ListPorts:
        break;
    }
    return kExitUsage;
}

// Looks again for a keypad, once a second, until `seconds` have passed since
// the first look failed.
class KeypadWait {
  public:
    KeypadWait(Clock& clock, CliView& view, int seconds, std::function<bool()> interrupted)
        : clock_(clock), view_(view), seconds_(seconds), interrupted_(std::move(interrupted)) {}

    bool again() {
        if (interrupted_())
            return false;
        // Set by the first call only, so the time the first identification took does not count.
        // Widened before the multiplication, so a large number of seconds cannot overflow an int.
        if (!deadline_)
            deadline_ = clock_.now() + std::int64_t{seconds_} * 1000;
        const std::int64_t left = *deadline_ - clock_.now();
        if (left <= 0)
            return false;
        // Dropped only now that another attempt is sure to be due: when the time is up, the return
        // above leaves the last attempt's log held.
        view_.dropHeldLog();
        // Rounded up: 4001 ms left shows as 5, and 1 ms as 1 rather than 0.
        view_.showWaiting((left + 999) / 1000);
        // With 250 ms left the step is 250, slept as 100, 100 and 50. The last look thus falls at
        // the deadline, and the call after it returns false.
        const std::int64_t step = std::min(kWaitStepMs, left);
        for (std::int64_t waited = 0; waited < step; waited += kWaitSliceMs) {
            clock_.sleep(std::min(kWaitSliceMs, step - waited));
            if (interrupted_())
                return false;
        }
        return true;
    }

  private:
    Clock& clock_;
    CliView& view_;
    int seconds_;
    std::function<bool()> interrupted_;
    std::optional<std::int64_t> deadline_;
};

} // namespace

int RunLoaderCli(const std::vector<std::string>& args, const CliSystem& system, std::ostream& out,
                 std::ostream& err, std::istream& in) {
    const CliParseResult parsed = ParseCliOptions(args);
    if (!parsed.options) {
        ReportUsageError(err, "TarvoLoad", parsed.error);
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
    // Copied out because `folder` is moved into the session further down, while the lookups still
    // need the path.
    const std::string settingsFolder = folder.path();
    PortDeviceLookup portDevice;
    // Left empty when the system has no lookup: a wrapper around an empty function would look
    // usable and throw when called.
    if (system.portDevice)
        portDevice = [lookup = system.portDevice, settingsFolder](int comPort) {
            return lookup(comPort, settingsFolder);
        };
    if (options.action == CliAction::ListPorts) {
        out << PortListText(portDevice);
        return kExitSucceeded;
    }

    // --port: a COM number as it is; a device stands in for a COM number.
    std::optional<int> comPort;
    std::optional<PortRename> rename;
    if (options.port) {
        if (options.port->device.empty()) {
            comPort = options.port->comPort;
        } else {
            // Must come before portDevice is replaced below, as the number is chosen by what the
            // system's own lookup knows.
            comPort = StandInComPort(options.port->device, portDevice);
            rename = PortRename{SerialPort::PortName(*comPort), options.port->device};
            // The old lookup moves into the new one, which answers the chosen number with the
            // given device and passes on the rest. If /dev/ttyUSB1 stands in as COM5, asking for 5
            // gives /dev/ttyUSB1 whatever the system says.
            portDevice = [lookup = std::move(portDevice), number = *comPort,
                          device = options.port->device](int n) -> std::optional<std::string> {
                if (n == number)
                    return device;
                return lookup ? lookup(n) : std::nullopt;
            };
        }
    }

    const std::atomic<int>* interrupts = system.interrupts;
    const std::function<bool()> interrupted = [interrupts] {
        return interrupts != nullptr && interrupts->load() > 0;
    };
    CliView view(out, err, in, options.answers, system.inputIsTerminal,
                 CliOutput{system.outputIsTerminal, options.quiet, &system.clock, interrupts,
                           system.stopSignal, options.verbose});
    // Declared before the session, so it is destroyed after it: the session's retry callback
    // refers to it.
    std::optional<KeypadWait> wait;
    if (options.waitSeconds)
        wait.emplace(system.clock, view, *options.waitSeconds, interrupted);

    LoaderSession session(view, LoaderSetup{system.clock, std::move(folder),
                                            StoppableDevices(system.serialDevices(settingsFolder),
                                                             interrupts, rename),
                                            portDevice, true});
    CommandLineRun run{comPort, {}, interrupted};
    if (wait)
        run.retryIdentification = [&wait] { return wait->again(); };
    session.SetCommandLineRun(std::move(run));
    // Handed over as pointers, since nothing has been identified yet at this point.
    view.setIdentitySource({&session.Identification(), &session.Settings(), portDevice});

    int status = RunJob(options, session, view, interrupted);
    // Asked after the job, so a stop counts even when the job itself succeeded. SIGTERM (15) gives
    // 143; without a recorded number the signal is 0, which reads as Ctrl+C and gives 130.
    if (interrupted()) {
        const int signal = system.stopSignal ? system.stopSignal->load() : 0;
        // The run's result: a quiet run shows it with the errors.
        view.appendLogAs(LogKind::Error, "\r\n" + StoppedLine(signal));
        view.finish();
        status = StoppedExitStatus(signal);
    }
    view.finish();
    view.finishQuiet(status == kExitSucceeded);
    return status;
}

} // namespace tarvo
