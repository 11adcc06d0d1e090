#include "editor/files/FileIO.h"

#include "common/AtomicFile.h"
#include "common/IniFile.h"
#include "common/RegularFile.h"
#include "common/SaveTarget.h"
#include "common/SystemErrorText.h"
#include "common/Utf8Path.h"
#include "editor/files/CodeText.h"
#include "editor/files/DefinitionFile.h"
#include "editor/files/DefinitionSource.h"
#include "editor/files/LoaderSettingsUpdate.h"
#include "editor/files/UserDataImage.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace tarvo {

namespace {

// How much of a section name an error message quotes.
constexpr std::size_t kSectionNameExcerpt = 40;

std::string Caption(const std::string& path) {
    return "KeywrightTarvo - " + Utf8FromPath(PathFromUtf8(path).filename());
}

} // namespace

bool DefinitionFileExists(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(PathFromUtf8(path), ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::string DefinitionPathProblem(const std::string& path) {
    std::error_code ec;
    static_cast<void>(std::filesystem::status(PathFromUtf8(path), ec));
    // Nothing there, or a file where a folder of the path should be: no file.
    if (!ec || ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        return {};
    const std::error_condition condition = ec.default_error_condition();
    if (condition.category() == std::generic_category())
        return SystemErrorText(condition.value());
    return ec.message();
}

FileIO::FileIO(TKeypadClass& keypad, WindowHooks& window, SettingsFolder settings)
    : keypad_(keypad), window_(window), settings_(std::move(settings)) {}

WarnedResult FileIO::LoadDefinitionFile(const std::string& path) {
    // A path that cannot even be looked at is no missing file: the user is
    // told why.
    if (const std::string problem = DefinitionPathProblem(path); !problem.empty())
        return WarnedResult::failure("Unable to read " + path + ": " + problem);
    if (!DefinitionFileExists(path))
        return WarnedResult::success();
    const DefinitionSource source = ReadDefinitionSource(path);
    if (source.outcome == DefinitionSource::Outcome::Missing)
        return WarnedResult::success(); // gone since it was looked at
    if (!source.read())
        return WarnedResult::failure("Unable to read " + path + ": " + source.reason);

    // A copy keeps the hex view flag and the keyboard state source; the
    // reading resets everything else.
    TKeypadClass fresh = keypad_;
    const DefinitionReadResult read = ReadDefinition(source.ini, fresh);
    if (!read.ok) {
        // A name of a whole line's length would not fit into a message box.
        return WarnedResult::failure(path + ": [" + Excerpt(read.badSection, kSectionNameExcerpt) +
                                     "] is not a key section");
    }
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
    return WarnedResult::success(source.warning);
}

Result FileIO::WriteDefinitionFile(const std::string& path) {
    // The file a link leads to is the one read and replaced, where the link
    // may be followed at all.
    const SaveTarget target = resolveSaveTarget(path);
    if (!target.result.ok())
        return target.result;
    // The definition goes into what the file holds; a file that is there but
    // cannot be read as a definition would lose what it holds.
    DefinitionSource source = ReadDefinitionSource(target.path);
    if (source.outcome != DefinitionSource::Outcome::Read &&
        source.outcome != DefinitionSource::Outcome::Missing)
        return Result::failure("Unable to write to " + path + ": " + source.reason +
                               "; it is left as it is");
    const int layout = window_.GuiKeyLayout();
    WriteDefinition(source.ini, keypad_, layout);
    const Result written = source.ini.saveAs(target.path);
    if (!written.ok())
        return written;
    slots_ = tarvo::NoteLevelKeys(keypad_, layout);
    window_.SetCaption(Caption(path));
    return Result::success();
}

Result FileIO::SaveDefinitionFile(const std::string& path) {
    const Result written = WriteDefinitionFile(path);
    if (written.ok())
        window_.ChangesPending(false);
    return written;
}

Result FileIO::WriteImageFile(const std::string& path) {
    const std::vector<std::uint8_t> image = UserDataImage(keypad_, window_.GuiKeyLayout(), slots_);
    return writeFileAtomically(path, HexFileText(image));
}

WarnedResult FileIO::WriteUserDataImage(const std::string& path) {
    const Result written = WriteImageFile(path);
    if (!written.ok())
        return written;
    // The image is written; a loader settings file that cannot take the delay
    // is worth a word, not a failed export.
    const Result delay = PassDownloadDelay(settings_.loaderSettingsFile(), keypad_.DownloadDelay());
    return WarnedResult::success(delay.error());
}

WarnedResult FileIO::SaveDefinitionAndImage(const std::string& path) {
    // A link the image may not be written through refuses the save before the
    // definition is written: half a save would leave the two files apart.
    if (const SaveTarget image = resolveSaveTarget(HexPathFor(path)); !image.result.ok())
        return image.result;
    const Result definition = WriteDefinitionFile(path);
    if (!definition.ok())
        return definition;
    // The caption now names the definition just written. Without its image
    // the definition is not saved: Download would send the old image.
    const Result image = WriteImageFile(HexPathFor(path));
    window_.ChangesPending(!image.ok());
    if (!image.ok())
        return image;
    // Both files are written; a loader settings file that cannot take the
    // delay is worth a word, not a failed save.
    const Result delay = PassDownloadDelay(settings_.loaderSettingsFile(), keypad_.DownloadDelay());
    return WarnedResult::success(delay.error());
}

std::string FileIO::SavedImageText() {
    const int layout = window_.GuiKeyLayout();
    return HexFileText(UserDataImage(keypad_, layout, tarvo::NoteLevelKeys(keypad_, layout)));
}

ImageFileState FileIO::CheckUserDataImage(const std::string& path) {
    const std::string expected = SavedImageText();
    // One byte more than the image is enough to tell a longer file apart.
    const RegularFileBytes file = readRegularFile(path, expected.size() + 1);
    switch (file.status) {
    case RegularFileStatus::Ok:
        return file.bytes == expected ? ImageFileState::Current : ImageFileState::Different;
    case RegularFileStatus::NotFound:
        return ImageFileState::Missing;
    case RegularFileStatus::TooLarge:
        // A regular file too large for the image is another image.
        return ImageFileState::Different;
    case RegularFileStatus::Folder:
    case RegularFileStatus::NotRegular:
    case RegularFileStatus::OpenFailed:
    case RegularFileStatus::ReadFailed:
        break;
    }
    return ImageFileState::Unreadable;
}

Result FileIO::RefreshUserDataImage(const std::string& path) {
    if (CheckUserDataImage(path) == ImageFileState::Current)
        return Result::success();
    // The image as the save writes it, with the level keys it notes.
    NoteLevelKeys();
    return WriteImageFile(path);
}

std::string StaleImageNote(ImageFileState state, const std::string& hexPath) {
    switch (state) {
    case ImageFileState::Current:
        return {};
    case ImageFileState::Missing:
        return "There is no memory image " + hexPath +
               " for this definition. The definition is marked changed: Save writes it.";
    case ImageFileState::Different:
        return "The memory image " + hexPath +
               " does not match this definition, so Download would send another one. The "
               "definition is marked changed: Save writes the image anew.";
    case ImageFileState::Unreadable:
        break;
    }
    return "The memory image " + hexPath +
           " cannot be read, so it cannot be checked against this definition. The definition is "
           "marked changed: Save writes the image anew.";
}

void FileIO::ParseCodeText(std::string_view text) {
    tarvo::ParseCodeText(keypad_, text);
}

void FileIO::NoteLevelKeys() {
    slots_ = tarvo::NoteLevelKeys(keypad_, window_.GuiKeyLayout());
}

} // namespace tarvo
