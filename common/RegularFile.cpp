#include "common/RegularFile.h"

#include "common/SystemErrorText.h"

#include "common/Utf8Path.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#ifdef _WIN32
#include <io.h>
#endif
#include <unistd.h>
#include <utility>

namespace tarvo {

namespace {

constexpr const char* kNotRegular = "is not a regular file";

std::string LargerThan(std::uint64_t maxBytes) {
    return "is larger than " + std::to_string(maxBytes) + " bytes";
}

} // namespace

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), status_(other.status_), error_(other.error_),
      problem_(std::move(other.problem_)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        status_ = other.status_;
        error_ = other.error_;
        problem_ = std::move(other.problem_);
    }
    return *this;
}

RegularFile::~RegularFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

int RegularFile::release() {
    return std::exchange(fd_, -1);
}

void RegularFile::refuse(RegularFileStatus status, int error, std::string problem) {
    status_ = status;
    error_ = error;
    problem_ = std::move(problem);
}

RegularFile RegularFile::open(const std::string& path, std::uint64_t maxBytes) {
    RegularFile file;
#ifdef _WIN32
    // Binary: text mode would turn CR LF into LF. The name is UTF-8, the system's
    // is UTF-16.
    const std::u16string wide = Utf16FromUtf8(path);
    const int fd = ::_wopen(reinterpret_cast<const wchar_t*>(wide.c_str()),
                            _O_RDONLY | _O_BINARY | _O_NOINHERIT);
#else
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
#endif
    if (fd < 0) {
        const int error = errno;
        // Windows refuses to open any folder as a file with "access denied", and
        // POSIX systems one the user may not list: either way it is a folder.
        std::error_code ec;
        if (error == EACCES && std::filesystem::is_directory(PathFromUtf8(path), ec)) {
            file.refuse(RegularFileStatus::Folder, 0, kNotRegular);
            return file;
        }
        file.refuse(error == ENOENT ? RegularFileStatus::NotFound : RegularFileStatus::OpenFailed,
                    error, SystemErrorText(error));
        return file;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        file.refuse(RegularFileStatus::OpenFailed, error, SystemErrorText(error));
        ::close(fd);
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.refuse(S_ISDIR(info.st_mode) ? RegularFileStatus::Folder
                                          : RegularFileStatus::NotRegular,
                    0, kNotRegular);
        ::close(fd);
        return file;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        file.refuse(RegularFileStatus::TooLarge, 0, LargerThan(maxBytes));
        ::close(fd);
        return file;
    }
    // Reads of a regular file never wait; clear the flag all the same so the
    // descriptor behaves as an ordinary one for whoever takes it.
#ifndef _WIN32
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
#endif
    file.fd_ = fd;
    return file;
}

RegularFileBytes readRegularFile(const std::string& path, std::uint64_t maxBytes) {
    RegularFileBytes result;
    RegularFile file = RegularFile::open(path, maxBytes);
    if (!file.isOpen()) {
        result.status = file.status();
        result.error = file.error();
        result.problem = file.problem();
        return result;
    }
    const auto refuse = [&result](RegularFileStatus status, int error, std::string problem) {
        result.status = status;
        result.error = error;
        result.problem = std::move(problem);
        result.bytes.clear();
        return std::move(result);
    };
    // Room for the size the file has now, so that its bytes are held once.
    struct stat info {};
    if (::fstat(file.descriptor(), &info) == 0 && info.st_size > 0)
        result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.descriptor(), buffer, sizeof buffer);
        if (n > 0) {
            // A file that grows while it is read is refused as a larger one is.
            if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes)
                return refuse(RegularFileStatus::TooLarge, 0, LargerThan(maxBytes));
            result.bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            const int error = errno;
            return refuse(RegularFileStatus::ReadFailed, error, SystemErrorText(error));
        }
    }
    return result;
}

} // namespace tarvo
