// Tapcheck: lists the keys a keypad in PC keyboard mode sends.
#include "common/Clock.h"
#include "companions/tapcheck/TapcheckWindow.h"
#include "desktop/WidgetStyle.h"
#include "desktop/WindowRole.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tapcheck"));
    tarvo::UseWidgetStyle();
    tarvo::UseWindowRole();
    tarvo::RealClock clock;
    tarvo::TapcheckWindow window(clock);
    window.show();
    window.activateWindow();
    return app.exec();
}
