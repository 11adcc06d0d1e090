/*
 * Finds the user's Documents folder. On Windows the shell is asked first and the profile folder is
 * the fallback. Elsewhere DefaultDocumentsFolder wraps the process's environment and file reading
 * in two callbacks and passes them to DocumentsFolderFrom, which applies the rule and reaches the
 * system through them alone, so it can be run on made-up input.
 */
#include "common/DocumentsFolder.h"

#include "common/Utf8Path.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#ifdef _WIN32
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace tarvo {

namespace {

constexpr std::string_view kDocumentsKey = "XDG_DOCUMENTS_DIR=";

// Works on the path's text alone: the folder need not exist and links are not followed.
std::string Clean(const std::string& path) {
    if (path.empty())
        return path;
    // In '/' form on every system: the rule below speaks of '/' folders.
    const std::filesystem::path normal = PathFromUtf8(path).lexically_normal();
    std::string clean = Utf8FromGenericPath(normal);
    // Normalising keeps a trailing '/', so it is dropped here; the size test spares the root "/".
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    return clean;
}

// The value of the last XDG_DOCUMENTS_DIR line, or nothing.
std::optional<std::string> DocumentsEntry(const std::string& text, const std::string& home) {
    // Each matching line overwrites the one before, even with an empty value.
    std::optional<std::string> result;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // This has to come before the quote test, which would otherwise see the CR of a CR LF file
        // instead of the closing quote.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, kDocumentsKey.size(), kDocumentsKey) != 0)
            continue;
        std::string value = line.substr(kDocumentsKey.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // Tested after the quotes are gone: "$HOME/Docs" with home /home/u becomes /home/u/Docs.
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        if (value.size() > 1 && value.back() == '/')
            value.pop_back();
        result = value;
    }
    return result;
}

} // namespace

std::string DocumentsFolderFrom(const EnvironmentLookup& environment,
                                const TextFileReader& reader) {
    std::string home = Clean(environment("HOME").value_or(""));
    // An unset HOME is empty as well, so both cases end in "/Documents" rather than "//Documents".
    if (home == "/")
        home.clear(); // joined with "/..." below

    std::string configHome = environment("XDG_CONFIG_HOME").value_or("");
    if (configHome.empty())
        configHome = home + "/.config";
    if (const auto text = reader(configHome + "/user-dirs.dirs")) {
        // An empty entry counts as none. A bare "$HOME" under an empty home is one such case.
        if (const auto entry = DocumentsEntry(*text, home); entry && !entry->empty())
            return Clean(*entry);
    }
    return Clean(home + "/Documents");
}

#ifdef _WIN32
// The shell's Documents folder (it may have been moved, to another drive or
// a network share); the profile's "Documents" when the shell gives none.
std::string DefaultDocumentsFolder() {
    PWSTR folder = nullptr;
    std::string result;
    if (::SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK &&
        folder != nullptr) {
        // Copied before the shell's buffer is freed below. wchar_t is 16 bits wide on Windows, so
        // the units carry over one to one.
        const std::wstring text(folder);
        result = Utf8FromUtf16(std::u16string(text.begin(), text.end()));
    }
    ::CoTaskMemFree(folder);
    // With neither a shell folder nor a profile the result stays empty.
    if (result.empty()) {
        if (const wchar_t* profile = ::_wgetenv(L"USERPROFILE"); profile != nullptr && *profile) {
            const std::wstring text(profile);
            result = Utf8FromUtf16(std::u16string(text.begin(), text.end())) + "\\Documents";
        }
    }
    return result;
}
#else
std::string DefaultDocumentsFolder() {
    const EnvironmentLookup environment =
        [](const std::string& name) -> std::optional<std::string> {
        // A variable set to nothing gives an empty string, not nullopt; DocumentsFolderFrom treats
        // both alike.
        if (const char* value = std::getenv(name.c_str()))
            return std::string(value);
        return std::nullopt;
    };
    const TextFileReader reader = [](const std::string& path) -> std::optional<std::string> {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    return DocumentsFolderFrom(environment, reader);
}

#endif

} // namespace tarvo
