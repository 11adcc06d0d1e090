// bench_editor_window: the editor's window built in this process as
// KeywrightTarvo's window start builds it (with an empty definition, the
// documents folder under HOME and messages written to the standard error),
// shown, painted once in full and closed: the editor's start without the
// picture --screenshot would save.
//
//   bench_editor_window [--phases]
//
// --phases prints the milliseconds from the start of main to the end of each
// phase: the application made, the window built, started, shown, painted.
#include "common/DocumentsFolder.h"
#include "desktop/StreamMessageBoxes.h"
#include "desktop/WidgetStyle.h"
#include "editor/window/TfrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    const bool phases = argc > 1 && std::strcmp(argv[1], "--phases") == 0;
    const auto phase = [&](const char* name) {
        if (phases)
            std::printf("%-12s %8.1f ms\n", name, static_cast<double>(clock.nsecsElapsed()) / 1e6);
    };

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KeywrightTarvo"));
    tarvo::UseWidgetStyle();
    phase("application");

    tarvo::editor::TfrmMain window(
        tarvo::DefaultDocumentsFolder(),
        std::make_unique<tarvo::StreamMessageBoxes>(std::cerr, "KeywrightTarvo"));
    phase("built");
    window.Start({});
    phase("started");
    window.show();
    phase("shown");
    QTimer::singleShot(0, &window, [&window, &phase] {
        [[maybe_unused]] const QPixmap painted = window.grab();
        phase("painted");
        QApplication::quit();
    });
    return QApplication::exec();
}
