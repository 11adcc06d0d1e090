#include "editor/window/logic/KeycapTemplates.h"

#include "common/AtomicFile.h"
#include "common/RegularFile.h"
#include "common/Utf8Path.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace tarvo {

namespace fs = std::filesystem;

namespace {

// Far above any sheet the generator writes.
constexpr std::uint64_t kMaxTemplateBytes = 16U * 1024U * 1024U;

std::string Join(const std::string& folder, std::string_view name) {
    return Utf8FromGenericPath(PathFromUtf8(folder) / PathFromUtf8(name));
}

// The kind of whatever is at `path`, links not followed.
fs::file_type EntryType(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(PathFromUtf8(path), ec).type();
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(PathFromUtf8(path), ec);
}

} // namespace

std::vector<std::string> KeycapTemplateFolderCandidates(const std::string& programFolder) {
    const fs::path folder = PathFromUtf8(programFolder);
    const fs::path name = PathFromUtf8(kKeycapTemplateFolder);
    return {Utf8FromGenericPath((folder / name).lexically_normal()),
            Utf8FromGenericPath((folder / ".." / "share" / "tarvo" / name).lexically_normal())};
}

std::optional<std::string> FindKeycapTemplateFolder(const std::string& programFolder) {
    for (const std::string& candidate : KeycapTemplateFolderCandidates(programFolder)) {
        for (std::string_view name : kKeycapTemplateFiles) {
            if (IsFile(Join(candidate, name)))
                return candidate;
        }
    }
    return std::nullopt;
}

Result CopyKeycapTemplates(const std::string& templateFolder, const std::string& keycapFolder) {
    std::error_code ec;
    if (!fs::is_directory(PathFromUtf8(keycapFolder), ec))
        return Result::success();
    // A template the user has, as a file of its own, means the user has the
    // sheets: none is copied.
    for (std::string_view name : kKeycapTemplateFiles) {
        if (EntryType(Join(keycapFolder, name)) == fs::file_type::regular)
            return Result::success();
    }
    // Every template is read before any is written, so a template that
    // cannot be read leaves the folder as it was.
    std::vector<std::pair<std::string, std::string>> copies;
    for (std::string_view name : kKeycapTemplateFiles) {
        const std::string target = Join(keycapFolder, name);
        // Something else under the name is the user's: a link is not
        // followed, and nothing is written over it.
        if (EntryType(target) != fs::file_type::not_found)
            continue;
        const std::string source = Join(templateFolder, name);
        RegularFileBytes read = readRegularFile(source, kMaxTemplateBytes);
        if (read.status == RegularFileStatus::NotFound)
            continue;
        if (!read.ok())
            return Result::failure("Unable to read the keycap template " + source + ": " +
                                   read.problem);
        copies.emplace_back(target, std::move(read.bytes));
    }
    for (const auto& [target, bytes] : copies) {
        if (Result written = writeFileAtomically(target, bytes); !written.ok())
            return written;
    }
    return Result::success();
}

} // namespace tarvo
