// Linkpick: chooses the keypad's COM port for the loader and the editor.
// Exit status 0 when a port was stored, 1 when the user cancelled.
#include "common/Clock.h"
#include "common/DocumentsFolder.h"
#include "common/SettingsFolder.h"
#include "companions/linkpick/LinkpickSession.h"
#include "desktop/QtMessageBoxes.h"
#include "desktop/WidgetStyle.h"
#include "desktop/WindowRole.h"
#include "loader/serial/SystemSerialDevice.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Linkpick"));
    tarvo::UseWidgetStyle();
    tarvo::UseWindowRole();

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
