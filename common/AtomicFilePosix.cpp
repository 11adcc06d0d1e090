#include "common/AtomicFile.h"

#include "common/AtomicFileParts.h"
#include "common/SaveTarget.h"
#include "common/SystemErrorText.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tarvo {

namespace {

using atomic_parts::kRandomAlphabet;
using atomic_parts::kRandomLength;
using atomic_parts::kTemporaryMark;

Result failure(const std::string& path, int error) {
    return Result::failure("Unable to write to " + path + ": " + SystemErrorText(error));
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The longest names the folder takes; 255 when the system does not say.
std::size_t nameMaxOf(const std::string& folder) {
    const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return max > 0 ? static_cast<std::size_t>(max) : 255;
}

// Removes the temporary files of `name` in `folder` that no save holds locked:
// what saves that were killed left behind.
void removeLeftovers(const std::string& folder, const std::string& name, std::size_t nameMax) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryNameOf(entry->d_name, name, nameMax))
            continue;
        const int fd = ::openat(dirFd, entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// Opens a new, uniquely named temporary file beside `target` and locks it;
// returns its descriptor, or -1 with errno set.
int createTemporary(const std::string& target, std::size_t nameMax, mode_t mode,
                    std::string& tempPath) {
    const std::string folder = folderOf(target);
    const std::string prefix =
        folder + "/" + TemporaryNamePrefix(nameOf(target), nameMax) + std::string(kTemporaryMark);
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, kRandomAlphabet.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = prefix;
        for (std::size_t i = 0; i < kRandomLength; ++i)
            tempPath += kRandomAlphabet[pick(random)];
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Locked, it is no leftover to the next save. A save that removed it
        // as one in the moment before it was locked leaves another name to it.
        // Where the file system has no locks the file is written all the same.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat opened {};
            struct stat named {};
            if (::fstat(fd, &opened) != 0 || ::stat(tempPath.c_str(), &named) != 0 ||
                opened.st_ino != named.st_ino || opened.st_dev != named.st_dev) {
                ::close(fd);
                continue;
            }
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

Result writeFileAtomically(const std::string& path, std::string_view bytes) {
    // Replace the file a link points to, not the link, where links may be
    // followed at all.
    const SaveTarget resolved = resolveSaveTarget(path);
    if (!resolved.result.ok())
        return resolved.result;
    const std::string& target = resolved.path;

    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists) {
        if (S_ISDIR(info.st_mode))
            return failure(path, EISDIR);
        // A pipe or a device is no file to replace: renaming over it would
        // take away what others use, writing to it could wait for ever.
        if (!S_ISREG(info.st_mode))
            return Result::failure("Unable to write to " + path + ": it is not a regular file");
        // Renaming would replace a read-only file without asking; refuse like a
        // direct write would. A file with no write bit at all counts as
        // read-only even for a user whom the permissions do not bind.
        if (::access(target.c_str(), W_OK) != 0)
            return failure(path, errno);
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return failure(path, EACCES);
    }

    const std::size_t nameMax = nameMaxOf(folderOf(target));
    removeLeftovers(folderOf(target), nameOf(target), nameMax);

    // While it is written the temporary file is no more open to others than
    // the file it replaces.
    const mode_t mode = exists ? (info.st_mode & 0666) : 0666;
    std::string tempPath;
    const int fd = createTemporary(target, nameMax, mode, tempPath);
    if (fd < 0)
        return failure(path, errno);

    int error = 0;
    if (!writeAll(fd, bytes))
        error = errno;
    else if (exists && ::fchmod(fd, info.st_mode & 07777) != 0)
        error = errno;
    else if (::fsync(fd) != 0)
        error = errno;
    // Still locked while it is renamed, so no other save takes it for a leftover.
    if (error == 0 && ::rename(tempPath.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(tempPath.c_str());
    ::close(fd);
    if (error != 0)
        return failure(path, error);

    // Make the rename itself durable; a failure here no longer risks the data.
    const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Result::success();
}

} // namespace tarvo
