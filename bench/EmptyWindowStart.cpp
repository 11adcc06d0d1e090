// The baseline of bench_editor_start: a Qt Widgets program that shows one
// empty main window in the editor's style and quits once it is shown and
// painted. With --screenshot it saves a picture of the window as the editor's
// --screenshot start does; without, it quits as bench_editor_window does.
//
//   bench_empty_window [--screenshot PATH] [--size WIDTHxHEIGHT]
//
// --size makes the window as large as the editor's, so both paint (and save)
// the same area.
#include "desktop/WidgetStyle.h"

#include <QApplication>
#include <QMainWindow>
#include <QPixmap>
#include <QStringList>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bench_empty_window"));
    tarvo::UseWidgetStyle();

    QString path;
    QSize size;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--screenshot")) {
            path = arguments[i + 1];
        } else if (arguments[i] == QLatin1String("--size")) {
            const QStringList parts = arguments[i + 1].split(QLatin1Char('x'));
            if (parts.size() == 2)
                size = QSize(parts[0].toInt(), parts[1].toInt());
        }
    }
    QMainWindow window;
    if (size.isValid() && !size.isEmpty())
        window.setFixedSize(size);
    window.show();
    int status = 0;
    QTimer::singleShot(0, &window, [&window, &path, &status] {
        const QPixmap painted = window.grab();
        if (!path.isEmpty() && !painted.save(path, "PNG"))
            status = 1;
        QApplication::quit();
    });
    const int result = QApplication::exec();
    return status != 0 ? status : result;
}
