// TarvoLoad with its window.

#include "loader/window/RunLoaderWindow.h"

#include "common/DocumentsFolder.h"
#include "common/TerminalText.h"
#include "common/UsageError.h"
#include "common/WindowDisplay.h"
#include "desktop/QtFileDialogs.h"
#include "desktop/QtMessageBoxes.h"
#include "desktop/StreamMessageBoxes.h"
#include "desktop/WidgetStyle.h"
#include "desktop/WindowRole.h"
#include "loader/cli/LoaderCli.h"
#include "loader/cli/StopSignals.h"
#include "loader/serial/SystemSerialDevice.h"
#include "loader/settings/dialog/TfrmPortParams.h"
#include "loader/window/ExceptionBox.h"
#include "loader/window/LoaderWindowArguments.h"
#include "loader/window/StopSignalNotifier.h"
#include "loader/window/TfrmMain.h"

#include <QApplication>
#include <QTimer>

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::loader {

namespace {

// Saves a picture of `widget`; false when the file cannot be written.
bool SavePicture(QWidget& widget, const std::string& path) {
    if (widget.grab().save(QString::fromStdString(path), "PNG"))
        return true;
    std::cerr << TerminalText("TarvoLoad: cannot write '" + path + "'") << '\n';
    return false;
}

// For --screenshot and --screenshot-ports: once the start-up identification
// has run, the picture is taken when the window is idle, and the program quits.
void ArrangeScreenshot(TfrmMain& window, const LoaderWindowArguments& arguments, int& status) {
    auto take = [&window, &arguments, &status] {
        bool saved = true;
        if (!arguments.screenshotPath.empty())
            saved = SavePicture(window, arguments.screenshotPath);
        if (!arguments.portsScreenshotPath.empty()) {
            TfrmPortParams& ports = window.CreatePortParams();
            ports.show();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            saved = SavePicture(ports, arguments.portsScreenshotPath) && saved;
            ports.hide();
        }
        status = saved ? kExitSucceeded : kExitFailed;
        QApplication::quit();
    };
    // The zero-time shot runs once the events still pending have been handled.
    auto whenIdle = [&window, take] { QTimer::singleShot(0, &window, take); };
    if (window.StartupPending())
        QObject::connect(&window, &TfrmMain::startupFinished, &window, whenIdle);
    else
        whenIdle();
}

bool TakesScreenshot(const LoaderWindowArguments& arguments) {
    return !arguments.screenshotPath.empty() || !arguments.portsScreenshotPath.empty();
}

void ShowUsageError(const std::string& error) {
    ReportUsageError(std::cerr, "TarvoLoad", error);
}

int RunWindow(const LoaderWindowArguments& arguments, MessageBoxes& boxes) {
    RealClock clock;
    SettingsFolder folder(DefaultDocumentsFolder());
    const std::string settingsFolder = folder.path();
    PortDeviceLookup portDevice = [settingsFolder](int comPort) {
        return SystemPortDevice(comPort, settingsFolder);
    };
    QtFileDialogs files;

    // The main window first, then the port settings dialog, as at every start.
    TfrmMain frmMain(LoaderSetup{clock, std::move(folder),
                                 MakeSystemDeviceFactory(clock, settingsFolder),
                                 std::move(portDevice), false},
                     boxes, files);
    frmMain.FormCreate(arguments.files);
    frmMain.CreatePortParams();
    // Ctrl+C, SIGTERM and SIGHUP close the window as the user would; a command
    // under way stops first (an upgrade after the block being written).
    StopSignalNotifier stopSignals([&frmMain] { frmMain.CloseForStopSignal(); });

    int status = kExitSucceeded;
    if (TakesScreenshot(arguments))
        ArrangeScreenshot(frmMain, arguments, status);
    frmMain.show();
    const int result = QApplication::exec();
    // A window closed by a stop signal says so and ends as a stopped command
    // line run does.
    if (const int signal = stopSignals.stoppedBy(); signal != 0) {
        std::cerr << "TarvoLoad: " << StoppedLine(signal).substr(3) << '\n';
        return StoppedExitStatus(signal);
    }
    return result != 0 ? result : status;
}

} // namespace

int RunLoaderWindow(int argc, char** argv) {
    // The window toolkit ends the program when it finds no display: the
    // arguments are read first, so that a wrong command line is told as such,
    // and the command line that needs no display is named.
    const std::vector<std::string> given(argv + 1, argv + argc);
    if (!DisplayAvailable(given, ProcessEnvironment())) {
        const LoaderWindowArguments early =
            ParseLoaderWindowArguments(WithoutDisplayOptions(given));
        if (!early.error.empty()) {
            ShowUsageError(early.error);
            return kExitUsage;
        }
        std::cerr << "TarvoLoad: no display to open the window on; use --cli to work without "
                     "one.\n";
        return kExitFailed;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TarvoLoad"));
    UseWidgetStyle();
    UseWindowRole();

    // The toolkit has taken its own options out of argv by now.
    const LoaderWindowArguments arguments =
        ParseLoaderWindowArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!arguments.error.empty()) {
        ShowUsageError(arguments.error);
        return kExitUsage;
    }
    // A picture taken from the command line waits for no box: what a box would
    // say goes to the standard error.
    std::unique_ptr<MessageBoxes> boxes;
    if (TakesScreenshot(arguments))
        boxes = std::make_unique<StreamMessageBoxes>(std::cerr, "TarvoLoad");
    else
        boxes = std::make_unique<QtMessageBoxes>();
    try {
        return RunWindow(arguments, *boxes);
    } catch (const std::exception& error) {
        ShowExceptionBox(*boxes, error);
        return kExitFailed;
    }
}

} // namespace tarvo::loader
