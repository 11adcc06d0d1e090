#include "HelpDocuments.h"

#include <filesystem>
#include <system_error>

namespace tarvo {

namespace fs = std::filesystem;

std::vector<std::string> HelpDocumentCandidates(const std::string& programFolder,
                                                std::string_view fileName) {
    const fs::path folder(programFolder);
    return {(folder / "Help" / fileName).lexically_normal().string(),
            (folder / ".." / "share" / "tarvo" / "Help" / fileName).lexically_normal().string()};
}

std::optional<std::string> FindHelpDocument(const std::string& programFolder,
                                            std::string_view fileName) {
    for (const std::string& candidate : HelpDocumentCandidates(programFolder, fileName)) {
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

} // namespace tarvo
