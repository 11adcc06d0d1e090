#include "FileIO.h"

#include "AtomicFile.h"
#include "CodeText.h"
#include "DefinitionFile.h"
#include "IniFile.h"
#include "LoaderSettingsUpdate.h"
#include "UserDataImage.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace tarvo {

namespace {

std::string Caption(const std::string& path) {
    return "KeywrightTarvo - " + std::filesystem::path(path).filename().string();
}

} // namespace

bool DefinitionFileExists(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

FileIO::FileIO(TKeypadClass& keypad, WindowHooks& window, SettingsFolder settings)
    : keypad_(keypad), window_(window), settings_(std::move(settings)) {}

FileResult FileIO::LoadDefinitionFile(const std::string& path) {
    if (!DefinitionFileExists(path))
        return {};
    const IniFile ini = IniFile::load(path);
    if (!ini.loadError().empty())
        return {false, ini.loadError()};

    // A copy keeps the hex view flag and the keyboard state source; the
    // reading resets everything else.
    TKeypadClass fresh = keypad_;
    const DefinitionReadResult read = ReadDefinition(ini, fresh);
    if (!read.ok)
        return {false, path + ": [" + read.badSection + "] is not a key section"};
    keypad_ = std::move(fresh);

    window_.SetCaption(Caption(path));
    window_.SelectLevelTab1();
    keypad_.setKey(0);
    keypad_.setLevel(0);
    window_.CopyDataToScreen(keypad_.NumOfElements());
    window_.ChangesPending(false);
    window_.SetSavePath(path);
    window_.setGuiKeyLayout(read.layout);
    window_.ChangeGuiLayout(read.layout);
    return {};
}

FileResult FileIO::SaveDefinitionFile(const std::string& path) {
    IniFile ini = IniFile::load(path);
    // Writing over a file that could not be read would lose what it holds.
    if (!ini.loadError().empty())
        return {false, ini.loadError()};
    const int layout = window_.GuiKeyLayout();
    WriteDefinition(ini, keypad_, layout);
    const IniWriteResult written = ini.save();
    if (!written.ok)
        return {false, written.error};
    slots_ = tarvo::NoteLevelKeys(keypad_, layout);
    window_.SetCaption(Caption(path));
    window_.ChangesPending(false);
    return {};
}

FileResult FileIO::WriteUserDataImage(const std::string& path) {
    const std::vector<std::uint8_t> image = UserDataImage(keypad_, window_.GuiKeyLayout(), slots_);
    const FileWriteResult written = writeFileAtomically(path, HexFileText(image));
    if (!written.ok)
        return {false, written.error};
    return PassDownloadDelay(settings_.loaderSettingsFile(), keypad_.DownloadDelay());
}

void FileIO::ParseCodeText(std::string_view text) {
    tarvo::ParseCodeText(keypad_, text);
}

void FileIO::NoteLevelKeys() {
    slots_ = tarvo::NoteLevelKeys(keypad_, window_.GuiKeyLayout());
}

} // namespace tarvo
