#include "common/AtomicFile.h"

#include "common/AtomicFileParts.h"
#include "common/SaveTarget.h"
#include "common/SystemErrorText.h"
#include "common/Utf8Path.h"

#include <cerrno>
#include <random>
#include <system_error>
#include <windows.h>

namespace tarvo {

namespace {

using atomic_parts::kRandomAlphabet;
using atomic_parts::kRandomLength;
using atomic_parts::kTemporaryMark;

// How long a replace waits for another program (a virus scanner, an indexer)
// that holds the target open without letting it be replaced.
constexpr int kReplaceAttempts = 40;
constexpr DWORD kReplacePauseMs = 50;

std::wstring wide(const std::string& utf8) {
    const std::u16string text = Utf16FromUtf8(utf8);
    return std::wstring(text.begin(), text.end());
}

// The system's reasons in the words the POSIX build uses, so that messages and
// tests read the same; others in the system's own words.
std::string reasonOf(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return SystemErrorText(EACCES);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return SystemErrorText(ENOENT);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return SystemErrorText(ENOSPC);
    case ERROR_DIRECTORY:
        return SystemErrorText(ENOTDIR);
    case ERROR_FILENAME_EXCED_RANGE:
        return SystemErrorText(ENAMETOOLONG);
    default:
        return std::system_category().message(static_cast<int>(error));
    }
}

Result failure(const std::string& path, const std::string& reason) {
    return Result::failure("Unable to write to " + path + ": " + reason);
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

std::size_t lastSeparator(const std::string& path) {
    return path.find_last_of("/\\");
}

std::string folderOf(const std::string& path) {
    const auto slash = lastSeparator(path);
    if (slash == std::string::npos)
        return ".";
    // "C:\x" keeps its root "C:\"; "\x" keeps "\".
    if (slash == 0 || (slash == 2 && path[1] == ':'))
        return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = lastSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joined(const std::string& folder, const std::string& name) {
    if (!folder.empty() && isSeparator(folder.back()))
        return folder + name;
    return folder + "\\" + name;
}

// NTFS and FAT names are up to 255 UTF-16 units; counted here in UTF-8 bytes,
// which is never fewer, so a shortened name always fits.
constexpr std::size_t kNameMax = 255;

// Removes the temporary files of `name` in `folder` that no save holds open:
// what saves that were killed left behind. A save at work holds its file open
// without sharing, so the removal fails on it.
void removeLeftovers(const std::string& folder, const std::string& name) {
    WIN32_FIND_DATAW entry;
    const HANDLE find = ::FindFirstFileW(wide(joined(folder, "*")).c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
            0)
            continue;
        const std::wstring found(entry.cFileName);
        const std::string entryName = Utf8FromUtf16(std::u16string(found.begin(), found.end()));
        if (IsTemporaryNameOf(entryName, name, kNameMax))
            ::DeleteFileW(wide(joined(folder, entryName)).c_str());
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
}

// Creates a new, uniquely named temporary file beside `target`, open to nobody
// else while it is written.
HANDLE createTemporary(const std::string& target, std::string& tempPath, DWORD& error) {
    const std::string prefix =
        joined(folderOf(target),
               TemporaryNamePrefix(nameOf(target), kNameMax) + std::string(kTemporaryMark));
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, kRandomAlphabet.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = prefix;
        for (std::size_t i = 0; i < kRandomLength; ++i)
            tempPath += kRandomAlphabet[pick(random)];
        const HANDLE file = ::CreateFileW(wide(tempPath).c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return file;
        error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return INVALID_HANDLE_VALUE;
    }
    error = ERROR_FILE_EXISTS;
    return INVALID_HANDLE_VALUE;
}

bool writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool transient(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED;
}

// Renames the temporary file over the target. Another program that has the
// target open without sharing its removal makes the rename fail for as long as
// it holds it; scanners and indexers let go within moments, so the rename is
// tried again for a while before the failure is reported.
DWORD replace(const std::string& tempPath, const std::string& target) {
    const std::wstring from = wide(tempPath);
    const std::wstring to = wide(target);
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < kReplaceAttempts; ++attempt) {
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return ERROR_SUCCESS;
        error = ::GetLastError();
        if (!transient(error))
            return error;
        // A target that became read-only is refused at once.
        const DWORD attributes = ::GetFileAttributesW(to.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
            return error;
        ::Sleep(kReplacePauseMs);
    }
    return error;
}

} // namespace

Result writeFileAtomically(const std::string& path, std::string_view bytes) {
    // The target of a link is what the user means.
    const SaveTarget resolved = resolveSaveTarget(path);
    if (!resolved.result.ok())
        return resolved.result;
    const std::string& target = resolved.path;
    const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return failure(path, SystemErrorText(EISDIR));
        if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0)
            return Result::failure("Unable to write to " + path + ": it is not a regular file");
        // Renaming would replace a read-only file without asking; refuse like a
        // direct write would.
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
            return failure(path, SystemErrorText(EACCES));
    }

    removeLeftovers(folderOf(target), nameOf(target));

    std::string tempPath;
    DWORD error = ERROR_SUCCESS;
    const HANDLE file = createTemporary(target, tempPath, error);
    if (file == INVALID_HANDLE_VALUE)
        return failure(path, reasonOf(error));
    if (!writeAll(file, bytes) || !::FlushFileBuffers(file))
        error = ::GetLastError();
    ::CloseHandle(file);
    if (error == ERROR_SUCCESS)
        error = replace(tempPath, target);
    if (error != ERROR_SUCCESS) {
        ::DeleteFileW(wide(tempPath).c_str());
        return failure(path, reasonOf(error));
    }
    return Result::success();
}

} // namespace tarvo
