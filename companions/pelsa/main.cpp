// Pelsa: watches what a keypad in a serial host mode sends. Started with a COM
// number as its one argument, or with none for the loader settings file's port.
#include "common/Clock.h"
#include "common/DocumentsFolder.h"
#include "common/SettingsFolder.h"
#include "companions/pelsa/PelsaPort.h"
#include "companions/pelsa/PelsaWindow.h"
#include "desktop/WidgetStyle.h"
#include "desktop/WindowRole.h"
#include "loader/serial/ComPortNames.h"
#include "loader/serial/SystemSerialDevice.h"
#include "loader/settings/LoaderSettingsFile.h"

#include <QApplication>
#include <QStringList>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelsa"));
    tarvo::UseWidgetStyle();
    tarvo::UseWindowRole();

    std::vector<std::string> arguments;
    const QStringList given = QApplication::arguments();
    // Starts at 1, since the first entry is the program itself.
    for (qsizetype i = 1; i < given.size(); ++i)
        arguments.push_back(given[i].toStdString());

    const tarvo::SettingsFolder folder(tarvo::DefaultDocumentsFolder());
    tarvo::PortSettings settings;
    // Read even when an argument names the port, because the baud rate and the other line settings
    // come from here as well.
    tarvo::ReadSettings(folder.loaderSettingsFile(), settings);
    const tarvo::PelsaPort target = tarvo::ChoosePelsaPort(arguments, settings.ComPort);
    // Changes the record in memory, not the file, and must come before the window is built, which
    // copies it. The number is 0 when there is a problem.
    settings.ComPort = target.comPort;

    tarvo::RealClock clock;
    tarvo::PelsaWindow window(settings, clock,
                              tarvo::MakeSystemDeviceFactory(clock, folder.path()));
    // A port whose device cannot be resolved is still tried; the title then lacks the part in
    // brackets. A failure in either branch is told in the window, which is shown regardless.
    if (target.problem.empty())
        window.OpenLine(tarvo::ResolveComPort(target.comPort, folder.path()).value_or(""));
    else
        window.ShowProblem(QString::fromStdString(target.problem));
    window.show();
    return app.exec();
}
