// From a new definition to the keypad: the definition is built and saved
// through the window, then the loader runs the download the window asks for,
// on the .hex file the window wrote, against the keypad simulator on a
// pseudo-terminal.
#include "tests/editor/window/EditorWindowFixture.h"
#include "tests/editor/window/JourneyDefinition.h"

#include "editor/files/UserDataImage.h"
#include "tests/support/KeypadSimProcess.h"

#include <QLabel>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/wait.h>

using tarvo::test::EditorWindow;

namespace tarvo::editor {

namespace {

// Guards against a hung loader; not a timing requirement.
constexpr int kGiveUpMs = 60000;

// The environment the loader finds on a fresh machine whose home is `home`:
// the Documents folder is <home>/Documents, and no stand-in settings of ours
// leak in. The USB side sees no devices.
QProcessEnvironment LoaderEnvironment(const std::string& home, const std::string& emptyConfig) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        if (name.startsWith(QLatin1String("TARVO_")) || name.startsWith(QLatin1String("XDG_")))
            environment.remove(name);
    }
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(emptyConfig));
    environment.insert(QStringLiteral("TARVO_HIDAPI_LIBRARY"), QStringLiteral(TARVO_FAKEHID_PATH));
    environment.insert(QStringLiteral("TARVO_FAKEHID_DEVICES"), QString());
    return environment;
}

TEST(TfrmMainJourneyTest, FromANewDefinitionToTheKeypad) {
    test::TempFolder files;
    test::TempFolder emptyConfig;
    // The port chooser has picked COM3 before.
    EditorWindow w({}, [](EditorWindow& before) {
        before.writeSettings("TarvoLoad.ini", "[Com Port Configuration]\r\nComPort=3\r\n");
    });
    ASSERT_EQ(w.window->PortPanel()->text(), QStringLiteral("Port: COM3"));

    ASSERT_NO_FATAL_FAILURE(test::BuildJourneyDefinition(w));

    // Save: the untitled definition gets its name from the Save dialog.
    const std::string definition = files.file("journey.ckd");
    ASSERT_NO_FATAL_FAILURE(test::SaveJourneyDefinition(w, definition));
    ASSERT_EQ(w.window->windowTitle(), QStringLiteral("KeywrightTarvo - journey.ckd"));
    const std::vector<std::uint8_t> image =
        UserDataImage(w.keypad(), w.window->GuiKeyLayout(), w.window->Files().Slots());
    const std::string hexPath = files.file("journey.hex");

    // Download asks for the loader with the .hex file.
    QTest::mouseClick(w.find<QToolButton>(QStringLiteral("ToolBtnDownload")), Qt::LeftButton);
    ASSERT_TRUE(w.errors().isEmpty());
    ASSERT_EQ(w.starter->started.size(), std::size_t(1));
    const QStringList arguments = w.starter->started.front().arguments;
    ASSERT_EQ(arguments, QStringList{QString::fromStdString(hexPath)});

    // The keypad on COM3, and the loader run with that argument, answering
    // its questions with Yes.
    const std::string received = files.file("received.bin");
    test::KeypadSimProcess keypad(
        TARVO_BIN_DIR "/tarvo-keypad-sim",
        {"--link", w.settingsFolder() + "/ports/COM3", "--once", "--save-image", received});
    ASSERT_TRUE(keypad.Started());
    QProcess loader;
    loader.setProcessEnvironment(LoaderEnvironment(w.home.path(), emptyConfig.path()));
    loader.start(QStringLiteral(TARVO_BIN_DIR "/TarvoLoad"),
                 QStringList{QStringLiteral("--cli"), QStringLiteral("--yes")} + arguments);
    const bool finished = loader.waitForFinished(kGiveUpMs);
    const QByteArray output = loader.readAllStandardOutput() + loader.readAllStandardError();
    const bool succeeded =
        finished && loader.exitStatus() == QProcess::NormalExit && loader.exitCode() == 0;
    // The simulator ends by itself after the download; after a failure it is
    // stopped.
    const int keypadStatus = keypad.Stop(succeeded ? 0 : SIGTERM);
    ASSERT_TRUE(succeeded) << output.constData();
    ASSERT_TRUE(WIFEXITED(keypadStatus) && WEXITSTATUS(keypadStatus) == 0);
    ASSERT_EQ(test::readBytes(received), std::string(image.begin(), image.end()));
}

} // namespace

} // namespace tarvo::editor
