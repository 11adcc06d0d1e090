// Linkpick: chooses the keypad's COM port for the loader and the editor.
// Exit status 0 when a port was stored, 1 when the user cancelled.
#include "Clock.h"
#include "DocumentsFolder.h"
#include "LinkpickSession.h"
#include "QtMessageBoxes.h"
#include "SettingsFolder.h"
#include "SystemSerialDevice.h"
#include "WidgetStyle.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Linkpick"));
    tarvo::UseWidgetStyle();

    tarvo::QtMessageBoxes boxes;
    const tarvo::SettingsFolder folder(tarvo::DefaultDocumentsFolder());
    if (const tarvo::Result created = folder.create(false); !created.ok()) {
        tarvo::ShowNote(boxes, created.error(), "Linkpick");
        return 2;
    }

    tarvo::RealClock clock;
    tarvo::LinkpickSession session(folder.loaderSettingsFile(), clock,
                                   tarvo::MakeSystemDeviceFactory(clock, folder.path()), boxes);
    return session.Run();
}
