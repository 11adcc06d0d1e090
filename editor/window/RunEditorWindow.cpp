#include "RunEditorWindow.h"

#include "DocumentsFolder.h"
#include "QtMessageBoxes.h"
#include "TfrmMain.h"
#include "WindowArguments.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace tarvo::editor {

namespace {

std::vector<std::string> ProgramArguments() {
    std::vector<std::string> arguments;
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i)
        arguments.push_back(all[i].toStdString());
    return arguments;
}

} // namespace

int RunEditorWindow(int& argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KeywrightTarvo"));

    // The toolkit has taken its own options out by now.
    const WindowArguments arguments = ParseWindowArguments(ProgramArguments());

    // The editor's boxes stand in the middle of the screen.
    auto boxes = std::make_unique<QtMessageBoxes>(nullptr, BoxPlacement::ScreenCentre);
    QtMessageBoxes* shown = boxes.get();
    TfrmMain window(DefaultDocumentsFolder(), std::move(boxes));
    shown->setParent(&window);
    window.Start(arguments.definitionPath);
    window.show();

    int status = 0;
    if (!arguments.screenshotPath.empty()) {
        // Once the window is shown and the events of showing it have run.
        QTimer::singleShot(0, &window, [&window, &arguments, &status] {
            const QString path = QString::fromStdString(arguments.screenshotPath);
            if (!window.grab().save(path, "PNG")) {
                std::fprintf(stderr, "KeywrightTarvo: cannot write '%s'\n",
                             arguments.screenshotPath.c_str());
                status = 1;
            }
            QApplication::quit();
        });
    }
    const int result = QApplication::exec();
    return status != 0 ? status : result;
}

} // namespace tarvo::editor
