/*
 * Looks for a help document in two places and returns the first that exists as a regular file, or
 * nothing.
 */
#include "editor/window/logic/HelpDocuments.h"
#include "common/Utf8Path.h"

#include <filesystem>
#include <system_error>

namespace tarvo {

namespace fs = std::filesystem;

std::vector<std::string> HelpDocumentCandidates(const std::string& programFolder,
                                                std::string_view fileName) {
    const fs::path folder = PathFromUtf8(programFolder);
    const fs::path name = PathFromUtf8(fileName);
    // For the program folder /opt/bin these are /opt/bin/Help and then /opt/share/tarvo/Help;
    // lexically_normal removes the ".." without touching the disk.
    return {Utf8FromGenericPath((folder / "Help" / name).lexically_normal()),
            Utf8FromGenericPath(
                (folder / ".." / "share" / "tarvo" / "Help" / name).lexically_normal())};
}

std::optional<std::string> FindHelpDocument(const std::string& programFolder,
                                            std::string_view fileName) {
    for (const std::string& candidate : HelpDocumentCandidates(programFolder, fileName)) {
        std::error_code ec;
        // With ec, a path that cannot be checked counts as not found instead of throwing, and the
        // search goes on.
        if (fs::is_regular_file(PathFromUtf8(candidate), ec))
            return candidate;
    }
    return std::nullopt;
}

} // namespace tarvo
