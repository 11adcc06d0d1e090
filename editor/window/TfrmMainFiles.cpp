// The main window's file commands: New, Open, Save and Save As, and the
// question about unsaved changes before them and before the window closes.
#include "editor/window/TfrmMain.h"

#include "editor/files/UserDataImage.h"
#include "editor/window/EditorMessages.h"
#include "editor/window/logic/DialogFilter.h"
#include "editor/window/logic/EditorSettingsFile.h"
#include "editor/window/logic/UntitledName.h"

#include <QApplication>
#include <QCloseEvent>

namespace tarvo::editor {

namespace {

const char kSaveQuestion[] = "Do you wish to save changes to your custom definition?";
const char kOpenTitle[] = "Open Redefinition File";
const char kOpenFilter[] = "Custom Keyboard Definition (*.ckd)|*.ckd";
const char kSaveTitle[] = "Save Redefinition File";
// Two blanks before "Files".
const char kSaveFilter[] = "Custom Keyboard Definition  Files|*.ckd";
const char kDefinitionExtension[] = "ckd";
const char kUntitledCaption[] = "KeywrightTarvo - untitled.ckd";

// The hourglass while a file is read or written.
class WaitCursor {
  public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

TfrmMain::PendingChoice TfrmMain::AskAboutPendingChanges() {
    if (!bPendingChanges)
        return PendingChoice::GoOn;
    switch (Confirm(*boxes_, QString::fromLatin1(kSaveQuestion))) {
    case MessageAnswer::Yes:
        return SaveDefinition() == SaveOutcome::Failed ? PendingChoice::Stop : PendingChoice::GoOn;
    case MessageAnswer::No:
        return PendingChoice::Discard;
    case MessageAnswer::Ok:
    case MessageAnswer::Cancel:
        break;
    }
    return PendingChoice::Stop;
}

FileDialogRequest TfrmMain::DefinitionDialog(const char* title, const char* filter) const {
    FileDialogRequest request;
    request.title = title;
    request.filters = SplitDialogFilter(filter);
    request.defaultExtension = kDefinitionExtension;
    request.folder = settings_.macroFilesFolder();
    return request;
}

TfrmMain::SaveOutcome TfrmMain::SaveDefinition() {
    if (IsUntitledName(savePath_))
        return SaveDefinitionAs();
    return SaveTo(savePath_);
}

TfrmMain::SaveOutcome TfrmMain::SaveDefinitionAs() {
    FileDialogRequest request = DefinitionDialog(kSaveTitle, kSaveFilter);
    request.fileName = savePath_;
    const std::optional<std::string> chosen = fileDialogs_->chooseFileToSave(request);
    if (!chosen)
        return SaveOutcome::Cancelled;
    // The dialog keeps the name it returned, whatever the save makes of it.
    savePath_ = *chosen;
    return SaveTo(savePath_);
}

TfrmMain::SaveOutcome TfrmMain::SaveTo(const std::string& path) {
    const WarnedResult result = [&] {
        WaitCursor wait;
        // The definition stays marked changed until its image is written too.
        return files_.SaveDefinitionAndImage(path);
    }();
    if (!result.ok()) {
        ShowError(*boxes_, QString::fromStdString(result.error()));
        return SaveOutcome::Failed;
    }
    hexFileParam_ = HexPathFor(path);
    if (!result.warning().empty())
        ShowWarning(*boxes_, QString::fromStdString(result.warning()));
    return SaveOutcome::Saved;
}

void TfrmMain::ShowFirstKey() {
    SelectKeyOneOnLevelOne();
    CopyDataToScreen(keypad_.NumOfElements());
}

void TfrmMain::ToolBtnNewClick() {
    const PendingChoice choice = AskAboutPendingChanges();
    if (choice == PendingChoice::Stop)
        return;
    if (choice == PendingChoice::Discard)
        ChangesPending(false);

    // The layout stays; every key becomes a normal key, so every picture goes.
    keypad_.Initialize();
    RefreshKeyPictures();
    ShowFirstKey();
    FinishSwap(std::nullopt);
    ResetHistory();

    SetCaption(kUntitledCaption);
    savePath_ = kUntitledName;
    hexFileParam_.clear();
    UpdatePortPanel();
}

void TfrmMain::ToolBtnOpenClick() {
    // After No the mark stays until a file is loaded.
    if (AskAboutPendingChanges() == PendingChoice::Stop)
        return;
    const std::optional<std::string> chosen =
        fileDialogs_->chooseFileToOpen(DefinitionDialog(kOpenTitle, kOpenFilter));
    if (!chosen)
        return;

    const std::string path = *chosen;
    const WarnedResult loaded = [&] {
        WaitCursor wait;
        return files_.LoadDefinitionFile(path);
    }();
    if (!loaded.ok()) {
        ShowError(*boxes_, QString::fromStdString(loaded.error()));
        return;
    }
    // No .hex file is written: Download takes the one beside the definition.
    hexFileParam_ = HexPathFor(path);
    ShowFirstKey();
    FinishSwap(std::nullopt);
    ResetHistory();
    UpdatePortPanel();
    if (!loaded.warning().empty())
        ShowWarning(*boxes_, QString::fromStdString(loaded.warning()));
    CheckImageBesideDefinition();
}

void TfrmMain::CheckImageBesideDefinition() {
    const ImageFileState state = files_.CheckUserDataImage(hexFileParam_);
    if (state == ImageFileState::Current)
        return;
    ChangesPending(true);
    // Undo cannot reach a state whose image is on disk.
    history_.MarkUnsaved();
    ShowWarning(*boxes_, QString::fromStdString(StaleImageNote(state, hexFileParam_)));
}

void TfrmMain::ToolBtnSaveClick() {
    SaveDefinition();
}

void TfrmMain::ToolBtnSaveAsClick() {
    SaveDefinitionAs();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (AskAboutPendingChanges() == PendingChoice::Stop) {
        event->ignore();
        return;
    }
    const Result written = WriteKeyLayout(settings_.editorSettingsFile(), guiKeyLayout_);
    if (!written.ok())
        ShowError(*boxes_, QString::fromStdString(written.error()));
    event->accept();
}

} // namespace tarvo::editor
