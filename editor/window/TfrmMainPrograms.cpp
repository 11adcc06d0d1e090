// The main window's commands that reach outside the editor: Download, Test,
// Set Port, Properties, the Help menu, Key Labels and the About box, and the
// keycap templates put into the keycap folder at start.
#include "editor/window/TfrmMain.h"

#include "editor/labelpdf/LabelSheetPdf.h"
#include "editor/properties/TfrmParameters.h"
#include "editor/window/EditorMessages.h"
#include "editor/window/LabelSettingsDialog.h"
#include "editor/window/TfrmAbout.h"
#include "editor/window/logic/CompanionPrograms.h"
#include "editor/window/logic/DialogFilter.h"
#include "editor/window/logic/EditorSettingsFile.h"
#include "editor/window/logic/HelpDocuments.h"
#include "editor/window/logic/KeycapTemplates.h"
#include "editor/window/logic/LabelSheetName.h"
#include "editor/window/logic/PortPanelText.h"

#include <QLabel>

namespace tarvo::editor {

namespace {

// How long Set Port waits for the port chooser between two repaints.
constexpr int kPortChooserPollMs = 500;

const char kKeyLabelsFilter[] =
    "Keycap Documents (*.doc)|*.doc|Keycap Templates (*.bmp)|*.bmp|All Files (*.*)|*.*";
// "All Files (*.*)" comes up first.
constexpr int kKeyLabelsFilterIndex = 3;

const char kSameFolder[] = "  Make sure it is located in the same directory as this application.";

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void TfrmMain::Start(const std::string& definitionPath) {
    session_.Start(definitionPath);
    // An installation without templates leaves the folder as it is; the user
    // may keep documents of their own there.
    if (const std::optional<std::string> templates = FindKeycapTemplateFolder(programFolder_)) {
        const Result copied = CopyKeycapTemplates(*templates, Settings().keycapLabelsFolder());
        if (!copied.ok())
            ShowError(session_.Boxes(), QStringLiteral("The keycap templates were not copied "
                                                       "into your keycap folder. ") +
                                            QString::fromStdString(copied.error()));
    }
}

bool TfrmMain::StartProgram(std::string_view program, const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return programStarter_->startDetached(Text(ProgramFile(programFolder_, program)), list);
}

void TfrmMain::ToolBtnDownloadClick() {
    const std::optional<std::string> hexFile = session_.PrepareDownload();
    if (!hexFile)
        return;
    // The .hex path is the loader's one argument; it does not wait for the
    // loader, nor learn how the download went.
    if (!StartProgram(kLoaderProgram, {*hexFile})) {
        ShowError(session_.Boxes(),
                  QStringLiteral("Could not find \"%1\" loader program.")
                          .arg(Text(ProgramFile(programFolder_, kLoaderProgram))) +
                      Text(kSameFolder));
    }
}

void TfrmMain::ToolButtonTestClick() {
    const std::uint8_t opMode = Keypad().OpMode();
    // The port matters only to the serial monitor.
    const int comPort = opMode == kPcKeyboardHostMode
                            ? 0
                            : ReadLoaderPortSetting(Settings().loaderSettingsFile()).comPort;
    const TestCommand command = ChooseTestCommand(opMode, comPort);
    if (command.program.empty()) {
        // Only a port below 0 starts nothing: say so, not that a program is missing.
        ShowError(session_.Boxes(),
                  QStringLiteral("Could not start \"%1\": the keypad port in %2 is %3, "
                                 "which is no COM port.  Click \"Set Port\" to set "
                                 "the keypad COM port.")
                      .arg(Text(ProgramFile(programFolder_, kSerialTestProgram)),
                           QStringLiteral("TarvoLoad.ini"), QString::number(comPort)));
        return;
    }
    // Name the program that could not be started.
    if (!StartProgram(command.program, command.arguments) && command.reportFailure) {
        ShowError(session_.Boxes(),
                  QStringLiteral("Could not find \"%1\" test program.")
                          .arg(Text(ProgramFile(programFolder_, command.program))) +
                      Text(kSameFolder));
    }
}

void TfrmMain::btnLinkpickClick() {
    const std::string chooser = ProgramFile(programFolder_, kPortChooserProgram);
    if (std::unique_ptr<RunningProgram> running = programStarter_->start(Text(chooser))) {
        // The window takes no input until the port chooser ends; it only
        // repaints.
        while (!running->waitForFinished(kPortChooserPollMs))
            repaint();
    } else {
        ShowError(session_.Boxes(),
                  QStringLiteral("Could not find \"%1\".").arg(Text(chooser)) + Text(kSameFolder));
    }
    // The port chooser leaves the port it chose in the loader settings file.
    UpdatePortPanel();
}

void TfrmMain::ToolBtnParametersClick() {
    Parameters()->exec();
    UpdatePortPanel();
}

void TfrmMain::OpenHelpDocument(std::string_view fileName) {
    const std::optional<std::string> path = FindHelpDocument(programFolder_, fileName);
    if (!path) {
        ShowError(session_.Boxes(),
                  QStringLiteral("Could not find \"%1\" help file.").arg(Text(fileName)));
        return;
    }
    // The document is there: what failed is the desktop's way of opening it.
    if (!documentOpener_->openDocument(QString::fromStdString(*path))) {
        ShowError(session_.Boxes(),
                  QStringLiteral("Could not open \"%1\" help file: there is no program "
                                 "to open PDF files.")
                      .arg(QString::fromStdString(*path)));
    }
}

void TfrmMain::HelpGettingStartedClick() {
    OpenHelpDocument(kGettingStartedDocument);
}

void TfrmMain::HelpUserManualClick() {
    OpenHelpDocument(kUserManualDocument);
}

void TfrmMain::HelpAboutClick() {
    TfrmAbout about(this);
    about.CentreOn(*this);
    about.exec();
}

void TfrmMain::ToolButtonKeyLabelsClick() {
    FileDialogRequest request;
    request.filters = SplitDialogFilter(kKeyLabelsFilter);
    request.filterIndex = kKeyLabelsFilterIndex;
    request.folder = Settings().keycapLabelsFolder();
    const std::optional<std::string> chosen = session_.Dialogs().chooseFileToOpen(request);
    if (!chosen)
        return;
    // The same message whatever was chosen: the keycap document is the one
    // people look for.
    if (!documentOpener_->openDocument(QString::fromStdString(*chosen)))
        ShowError(session_.Boxes(), QStringLiteral("Could not find \"Create Keycaps.doc\" file."));
}

void TfrmMain::PrintLabelsClick() {
    const std::string settingsFile = Settings().editorSettingsFile();
    const int layout = GuiKeyLayout();
    const std::string fileName = LabelSheetFileName(SavePath());
    LabelSettingsDialog dialog(ReadLabelSettings(settingsFile), layout, Text(fileName), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const labels::LabelSettings settings = dialog.settings();

    const std::string path = Settings().keycapLabelsFolder() + "/" + fileName;
    ShowBusy(true);
    const Result made =
        labels::MakeLabelSheetPdf(Keypad(), layout, settings, path,
                                  labels::LabelSheetTitle(DefinitionFileName(SavePath()), layout));
    ShowBusy(false);
    if (!made.ok()) {
        ShowError(session_.Boxes(), made.error());
        return;
    }
    if (!documentOpener_->openDocument(Text(path))) {
        ShowError(session_.Boxes(), QStringLiteral("Could not open \"%1\": there is no program "
                                                   "to open PDF files.")
                                        .arg(Text(path)));
    }
    // Remembered once they made a sheet; a settings file that cannot be
    // written costs only the next sheet's settings.
    if (const Result remembered = WriteLabelSettings(settingsFile, settings); !remembered.ok()) {
        ShowError(session_.Boxes(), QStringLiteral("The label settings were not remembered. ") +
                                        Text(remembered.error()));
    }
}

} // namespace tarvo::editor
