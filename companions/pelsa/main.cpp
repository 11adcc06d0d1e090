// Pelsa: watches what a keypad in a serial host mode sends. Started with a COM
// number as its one argument, or with none for the loader settings file's port.
#include "Clock.h"
#include "ComPortNames.h"
#include "DocumentsFolder.h"
#include "LoaderSettingsFile.h"
#include "PelsaPort.h"
#include "PelsaWindow.h"
#include "SettingsFolder.h"
#include "SystemSerialDevice.h"
#include "WidgetStyle.h"

#include <QApplication>
#include <QStringList>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelsa"));
    tarvo::UseWidgetStyle();

    std::vector<std::string> arguments;
    const QStringList given = QApplication::arguments();
    for (qsizetype i = 1; i < given.size(); ++i)
        arguments.push_back(given[i].toStdString());

    const tarvo::SettingsFolder folder(tarvo::DefaultDocumentsFolder());
    tarvo::PortSettings settings;
    tarvo::ReadSettings(folder.loaderSettingsFile(), settings);
    const tarvo::PelsaPort target = tarvo::ChoosePelsaPort(arguments, settings.ComPort);
    settings.ComPort = target.comPort;

    tarvo::RealClock clock;
    tarvo::PelsaWindow window(settings, clock,
                              tarvo::MakeSystemDeviceFactory(clock, folder.path()));
    if (target.problem.empty())
        window.OpenLine(tarvo::ResolveComPort(target.comPort, folder.path()).value_or(""));
    else
        window.ShowProblem(QString::fromStdString(target.problem));
    window.show();
    return app.exec();
}
