// The session's construction and start-up, the hooks of the file code, the
// layouts, and the settings of the key and level in view.
#include "editor/session/EditorSession.h"

#include "editor/files/UserDataImage.h"
#include "editor/session/EditorBoxes.h"
#include "editor/window/logic/EditorSettingsFile.h"
#include "editor/window/logic/KeypadLayout.h"

namespace tarvo::editor {

namespace {

const char kUpperKeysQuestion[] =
    "Keys 25 to 48 are not empty. The 24-key layout does not save them: a save after the "
    "switch removes them from the definition and its .hex file.\n\nSwitch to 24 keys?";

// True when a key the 24-key layout leaves out holds anything a save of the
// 48-key layout would write: a code, a name, an auto-repeat flag or a key type.
bool UpperKeysInUse(const TKeypadClass& keypad) {
    for (std::uint8_t key = 24; key < kKeyCount; ++key) {
        if (!(keypad.KeyData(key) == TKeyDataRec{}))
            return true;
    }
    return false;
}

} // namespace

EditorSession::EditorSession(EditorView& view, const std::string& documentsFolder,
                             std::unique_ptr<MessageBoxes> boxes,
                             std::unique_ptr<FileDialogs> dialogs,
                             std::unique_ptr<TextClipboard> clipboard)
    : view_(view), settings_(documentsFolder), keypad_(this), files_(keypad_, *this, settings_),
      boxes_(std::move(boxes)), dialogs_(std::move(dialogs)), clipboard_(std::move(clipboard)) {}

EditorSession::~EditorSession() {
    keypad_.setKeyboardState(nullptr);
}

void EditorSession::Start(const std::string& definitionPath) {
    const Result folders = settings_.create();
    if (!folders.ok())
        ShowError(*boxes_, folders.error());

    ChangeGuiLayout(ReadKeyLayout(settings_.editorSettingsFile()));
    bool loadedDefinition = false;
    if (definitionPath.empty()) {
        ChangesPending(false);
        SetCaption("KeywrightTarvo - untitled.ckd");
    } else if (const WarnedResult loaded = files_.LoadDefinitionFile(definitionPath);
               !loaded.ok()) {
        ShowError(*boxes_, loaded.error());
    } else if (DefinitionFileExists(definitionPath)) {
        // Download then takes the .hex file beside it, as after Open.
        hexFileParam_ = HexPathFor(definitionPath);
        loadedDefinition = true;
        if (!loaded.warning().empty())
            ShowWarning(*boxes_, loaded.warning());
    }
    ResetHistory();
    UpdatePortPanel();
    if (loadedDefinition)
        CheckImageBesideDefinition();
}

void EditorSession::UpdatePortPanel() {
    const LoaderPortSetting setting = ReadLoaderPortSetting(settings_.loaderSettingsFile());
    if (const std::optional<PortPanelView> port = DescribePort(setting.comPort, setting.comType))
        view_.ShowPort(*port);
}

// ---------------------------------------------------------------------------
// Hooks and the pending-changes mark

void EditorSession::setGuiKeyLayout(int layout) {
    guiKeyLayout_ = NormalizedLayout(layout);
}

void EditorSession::SetCaption(const std::string& text) {
    caption_ = text;
    view_.ShowCaption(caption_);
}

void EditorSession::ChangesPending(bool pending) {
    // Cleared by a load, a save or New: the definition as it is now is the
    // saved one, the one undo returns to without the mark.
    if (!pending)
        history_.MarkSaved();
    pendingChanges_ = pending;
    view_.ShowPendingChanges(pending);
    if (pending && (caption_.empty() || caption_.back() != '*'))
        SetCaption(caption_ + '*');
}

void EditorSession::ChangeGuiLayout(int layout) {
    guiKeyLayout_ = NormalizedLayout(layout);
    view_.ShowLayout(guiKeyLayout_);
    view_.ShowKeyPictures();
    SelectKeyOneOnLevelOne();
    view_.ShowMacro(keypad_.NumOfElements());
}

void EditorSession::SelectKeyOneOnLevelOne() {
    SelectLevelTab1();
    keypad_.setKey(0);
    keypad_.setLevel(0);
    view_.ShowSelectedKey(0);
}

// ---------------------------------------------------------------------------
// The key and level in view

void EditorSession::SelectKey(std::uint8_t key) {
    if (swapSource_) {
        FinishSwap(key);
        return;
    }
    keypad_.setKey(key);
    view_.ShowMacro(keypad_.NumOfElements());
}

void EditorSession::SelectLevel(int level) {
    keypad_.setLevel(static_cast<std::uint8_t>(level));
    view_.ShowMacro(keypad_.NumOfElements());
    view_.ShowLevel(level);
}

bool EditorSession::ChooseLayout(int layout) {
    FinishSwap(std::nullopt);
    if (NormalizedLayout(layout) == 48) {
        SwitchLayout(48, "48-Key Layout");
        return true;
    }
    // A save of the 24-key layout leaves keys 25 to 48 out of both files.
    if (guiKeyLayout_ == 48 && UpperKeysInUse(keypad_) &&
        AskYesNo(*boxes_, kUpperKeysQuestion) != MessageAnswer::Yes)
        return false;
    SwitchLayout(24, "24-Key Layout");
    return true;
}

void EditorSession::SwitchLayout(int layout, const std::string& stepName) {
    const EditPlace before = CurrentPlace();
    const int old = guiKeyLayout_;
    ChangeGuiLayout(layout);
    RecordEdit(stepName, before);
    // The layout is part of what a save writes: the key count of the
    // definition file and the keys of the image.
    if (guiKeyLayout_ != old)
        ChangesPending(true);
}

void EditorSession::SetAutoRepeat(bool on) {
    if (on == keypad_.CanAutoRepeat())
        return;
    const EditPlace before = CurrentPlace();
    keypad_.setCanAutoRepeat(on);
    RecordEdit(on ? "Auto-Repeat On" : "Auto-Repeat Off", before);
    ChangesPending(true);
}

void EditorSession::SetMacroName(const std::string& name) {
    const EditPlace before = CurrentPlace();
    keypad_.SetMacroName(name);
    // Typing a name is one step for its key and level.
    RecordEdit("Name", before,
               "name " + std::to_string(before.key) + " " + std::to_string(before.level));
    ChangesPending(true);
}

void EditorSession::SetKeyType(TKeyType type) {
    const EditPlace before = CurrentPlace();
    keypad_.setKeytype(type);
    RecordEdit(type == ktShift    ? "Shift Level Key"
               : type == ktToggle ? "Toggle Level Key"
                                  : "Normal Key",
               before);
    ChangesPending(true);
}

void EditorSession::SetViewInHex(bool hex) {
    keypad_.bViewInHex = hex;
    view_.ShowMacro(keypad_.NumOfElements());
}

void EditorSession::PropertiesChanged() {
    RecordEdit("Keypad Properties", CurrentPlace());
    ChangesPending(true);
}

} // namespace tarvo::editor
