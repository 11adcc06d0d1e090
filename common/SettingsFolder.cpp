/*
 * Builds the paths of the programs' files by joining text, and creates the folders on request. The
 * constructor fixes one base path, the other path methods append to it without looking at the
 * disk, and create() makes the folders through makeFolder, whose failures come back as a Result.
 */
#include "common/SettingsFolder.h"

#include "common/Utf8Path.h"

#include <filesystem>
#include <system_error>

namespace tarvo {

namespace {

// A folder that already exists counts as success, so create() can run again over a finished tree.
Result makeFolder(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path folder = PathFromUtf8(path);
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return Result::failure("Unable to create folder " + path + ": " + ec.message());
    // Creation reports success on an existing file of that name; it is no folder.
    if (!std::filesystem::is_directory(folder, ec))
        return Result::failure("Unable to create folder " + path + ": " +
                               std::make_error_code(std::errc::not_a_directory).message());
    return Result::success();
}

} // namespace

SettingsFolder::SettingsFolder(std::string documentsFolder) {
    // "/home/u/Documents//" becomes "/home/u/Documents"; the size test leaves a lone "/" for the
    // next step.
    while (documentsFolder.size() > 1 && documentsFolder.back() == '/')
        documentsFolder.pop_back();
    // Without this, "/" would give a path starting with two slashes.
    if (documentsFolder == "/")
        documentsFolder.clear();
    path_ = documentsFolder + "/Halvern/KeywrightTarvo";
}

std::string SettingsFolder::macroFilesFolder() const {
    return path_ + "/Macro_Files";
}

std::string SettingsFolder::keycapLabelsFolder() const {
    return path_ + "/Keycap_Labels";
}

std::string SettingsFolder::loaderSettingsFile() const {
    return path_ + "/TarvoLoad.ini";
}

std::string SettingsFolder::editorSettingsFile() const {
    return path_ + "/KeywrightTarvo.ini";
}

std::string SettingsFolder::portsFolder() const {
    return path_ + "/ports";
}

Result SettingsFolder::create(bool withKeycapLabels) const {
    const std::string halvern = path_.substr(0, path_.rfind('/'));
    // Parents come first, so a failure names the outermost folder that could not be made.
    for (const std::string& folder : {halvern, path_, macroFilesFolder()}) {
        Result result = makeFolder(folder);
        if (!result.ok())
            return result;
    }
    if (withKeycapLabels)
        return makeFolder(keycapLabelsFolder());
    return Result::success();
}

} // namespace tarvo
