// The session's file commands: New, Open, Save and Save As, the question about
// unsaved changes before them and before the window closes, and the .hex file
// a download takes.
#include "editor/files/UserDataImage.h"
#include "editor/session/EditorBoxes.h"
#include "editor/session/EditorSession.h"
#include "editor/window/logic/DialogFilter.h"
#include "editor/window/logic/EditorSettingsFile.h"
#include "editor/window/logic/UntitledName.h"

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

// The view's hourglass while a file is read or written.
class BusyScope {
  public:
    explicit BusyScope(EditorView& view) : view_(view) { view_.ShowBusy(true); }
    ~BusyScope() { view_.ShowBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    EditorView& view_;
};

} // namespace

EditorSession::PendingChoice EditorSession::AskAboutPendingChanges() {
    if (!pendingChanges_)
        return PendingChoice::GoOn;
    switch (Confirm(*boxes_, kSaveQuestion)) {
    case MessageAnswer::Yes:
        return Save() == SaveOutcome::Failed ? PendingChoice::Stop : PendingChoice::GoOn;
    case MessageAnswer::No:
        return PendingChoice::Discard;
    case MessageAnswer::Ok:
    case MessageAnswer::Cancel:
        break;
    }
    return PendingChoice::Stop;
}

FileDialogRequest EditorSession::DefinitionDialog(const char* title, const char* filter) const {
    FileDialogRequest request;
    request.title = title;
    request.filters = SplitDialogFilter(filter);
    request.defaultExtension = kDefinitionExtension;
    request.folder = settings_.macroFilesFolder();
    return request;
}

SaveOutcome EditorSession::Save() {
    if (IsUntitledName(savePath_))
        return SaveAs();
    return SaveTo(savePath_);
}

SaveOutcome EditorSession::SaveAs() {
    FileDialogRequest request = DefinitionDialog(kSaveTitle, kSaveFilter);
    request.fileName = savePath_;
    const std::optional<std::string> chosen = dialogs_->chooseFileToSave(request);
    if (!chosen)
        return SaveOutcome::Cancelled;
    // The dialog keeps the name it returned, whatever the save makes of it.
    savePath_ = *chosen;
    return SaveTo(savePath_);
}

SaveOutcome EditorSession::SaveTo(const std::string& path) {
    const WarnedResult result = [&] {
        BusyScope busy(view_);
        // The definition stays marked changed until its image is written too.
        return files_.SaveDefinitionAndImage(path);
    }();
    if (!result.ok()) {
        ShowError(*boxes_, result.error());
        return SaveOutcome::Failed;
    }
    hexFileParam_ = HexPathFor(path);
    if (!result.warning().empty())
        ShowWarning(*boxes_, result.warning());
    return SaveOutcome::Saved;
}

void EditorSession::ShowFirstKey() {
    SelectKeyOneOnLevelOne();
    view_.ShowMacro(keypad_.NumOfElements());
}

void EditorSession::New() {
    const PendingChoice choice = AskAboutPendingChanges();
    if (choice == PendingChoice::Stop)
        return;
    if (choice == PendingChoice::Discard)
        ChangesPending(false);

    // The layout stays; every key becomes a normal key, so every picture goes.
    keypad_.Initialize();
    view_.ShowKeyPictures();
    ShowFirstKey();
    FinishSwap(std::nullopt);
    ResetHistory();

    SetCaption(kUntitledCaption);
    savePath_ = kUntitledName;
    hexFileParam_.clear();
    UpdatePortPanel();
}

void EditorSession::Open() {
    // After No the mark stays until a file is loaded.
    if (AskAboutPendingChanges() == PendingChoice::Stop)
        return;
    const std::optional<std::string> chosen =
        dialogs_->chooseFileToOpen(DefinitionDialog(kOpenTitle, kOpenFilter));
    if (!chosen)
        return;

    const std::string path = *chosen;
    const WarnedResult loaded = [&] {
        BusyScope busy(view_);
        return files_.LoadDefinitionFile(path);
    }();
    if (!loaded.ok()) {
        ShowError(*boxes_, loaded.error());
        return;
    }
    // No .hex file is written: Download takes the one beside the definition.
    hexFileParam_ = HexPathFor(path);
    ShowFirstKey();
    FinishSwap(std::nullopt);
    ResetHistory();
    UpdatePortPanel();
    if (!loaded.warning().empty())
        ShowWarning(*boxes_, loaded.warning());
    CheckImageBesideDefinition();
}

void EditorSession::CheckImageBesideDefinition() {
    const ImageFileState state = files_.CheckUserDataImage(hexFileParam_);
    if (state == ImageFileState::Current)
        return;
    ChangesPending(true);
    // Undo cannot reach a state whose image is on disk.
    history_.MarkUnsaved();
    ShowWarning(*boxes_, StaleImageNote(state, hexFileParam_));
}

bool EditorSession::Close() {
    if (AskAboutPendingChanges() == PendingChoice::Stop)
        return false;
    const Result written = WriteKeyLayout(settings_.editorSettingsFile(), guiKeyLayout_);
    if (!written.ok())
        ShowError(*boxes_, written.error());
    return true;
}

std::optional<std::string> EditorSession::PrepareDownload() {
    if (pendingChanges_) {
        ShowError(*boxes_, "You must save your file before downloading it to the keypad.");
        return std::nullopt;
    }
    if (hexFileParam_.empty()) {
        ShowError(*boxes_, "Please open a Keypad .CKD file before attempting to download.");
        return std::nullopt;
    }
    // The loader gets the image of the definition shown, whatever became of
    // the .hex file since the definition was saved or opened.
    if (const Result image = files_.RefreshUserDataImage(hexFileParam_); !image.ok()) {
        ShowError(*boxes_, image.error());
        return std::nullopt;
    }
    return hexFileParam_;
}

} // namespace tarvo::editor
