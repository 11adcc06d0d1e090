// TarvoLoad with its window.

#include "RunLoaderWindow.h"

#include "CliOptions.h"
#include "ComPortNames.h"
#include "DocumentsFolder.h"
#include "ExceptionBox.h"
#include "LoaderCli.h"
#include "LoaderWindowArguments.h"
#include "QtFileDialogs.h"
#include "QtMessageBoxes.h"
#include "StopSignalNotifier.h"
#include "SystemSerialDevice.h"
#include "TfrmMain.h"
#include "TfrmPortParams.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace tarvo::loader {

namespace {

// Saves a picture of `widget`; false when the file cannot be written.
bool SavePicture(QWidget& widget, const std::string& path) {
    if (widget.grab().save(QString::fromStdString(path), "PNG"))
        return true;
    std::fprintf(stderr, "TarvoLoad: cannot write '%s'\n", path.c_str());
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

int RunWindow(const LoaderWindowArguments& arguments) {
    RealClock clock;
    SettingsFolder folder(DefaultDocumentsFolder());
    const std::string settingsFolder = folder.path();
    PortDeviceLookup portDevice;
#ifndef _WIN32
    portDevice = [settingsFolder](int comPort) { return ResolveComPort(comPort, settingsFolder); };
#endif
    QtMessageBoxes boxes;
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
    const bool screenshot =
        !arguments.screenshotPath.empty() || !arguments.portsScreenshotPath.empty();
    if (screenshot)
        ArrangeScreenshot(frmMain, arguments, status);
    frmMain.show();
    const int result = QApplication::exec();
    return result != 0 ? result : status;
}

} // namespace

int RunLoaderWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TarvoLoad"));

    // The toolkit has taken its own options out of argv by now.
    const LoaderWindowArguments arguments =
        ParseLoaderWindowArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!arguments.error.empty()) {
        std::cerr << "TarvoLoad: " << arguments.error << "\n\n"
                  << LoaderUsage() << '\n'
                  << LoaderWindowUsage();
        return kExitUsage;
    }
    try {
        return RunWindow(arguments);
    } catch (const std::exception& error) {
        QtMessageBoxes boxes;
        ShowExceptionBox(boxes, error);
        return kExitFailed;
    }
}

} // namespace tarvo::loader
