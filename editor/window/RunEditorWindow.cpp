#include "editor/window/RunEditorWindow.h"

#include "common/DocumentsFolder.h"
#include "common/TerminalText.h"
#include "common/WindowDisplay.h"
#include "desktop/QtMessageBoxes.h"
#include "desktop/StreamMessageBoxes.h"
#include "desktop/WidgetStyle.h"
#include "editor/window/TfrmMain.h"
#include "editor/window/logic/WindowArguments.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <iostream>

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
    // The window toolkit ends the program when it finds no display; the
    // commands that need none are named instead.
    if (!DisplayAvailable(std::vector<std::string>(argv + 1, argv + argc), ProcessEnvironment())) {
        std::cerr << "KeywrightTarvo: no display to open the window on; use --export, --convert, "
                     "--list or --labels to work without one.\n";
        return 1;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KeywrightTarvo"));
    UseWidgetStyle();

    // The toolkit has taken its own options out by now.
    const WindowArguments arguments = ParseWindowArguments(ProgramArguments());
    const bool screenshot = !arguments.screenshotPath.empty();

    // The editor's boxes stand in the middle of the screen. A picture taken
    // from the command line waits for no box: what a box would say goes to the
    // standard error.
    std::unique_ptr<MessageBoxes> boxes;
    QtMessageBoxes* shown = nullptr;
    StreamMessageBoxes* written = nullptr;
    if (screenshot) {
        auto stream = std::make_unique<StreamMessageBoxes>(std::cerr, "KeywrightTarvo");
        written = stream.get();
        boxes = std::move(stream);
    } else {
        auto qt = std::make_unique<QtMessageBoxes>(nullptr, BoxPlacement::ScreenCentre);
        shown = qt.get();
        boxes = std::move(qt);
    }
    TfrmMain window(DefaultDocumentsFolder(), std::move(boxes));
    if (shown != nullptr)
        shown->setParent(&window);
    window.Start(arguments.definitionPath);
    window.show();

    int status = 0;
    if (screenshot) {
        // Once the window is shown and the events of showing it have run.
        QTimer::singleShot(0, &window, [&window, &arguments, &status, written] {
            const QString path = QString::fromStdString(arguments.screenshotPath);
            if (!window.grab().save(path, "PNG")) {
                std::cerr << TerminalText("KeywrightTarvo: cannot write '" +
                                          arguments.screenshotPath + "'")
                          << '\n';
                status = 1;
            }
            // A definition that failed to load is a failure, picture or not.
            if (written->errorShown())
                status = 1;
            QApplication::quit();
        });
    }
    const int result = QApplication::exec();
    return status != 0 ? status : result;
}

} // namespace tarvo::editor
