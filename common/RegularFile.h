#pragma once

#include <cerrno>
#include <cstdint>
#include <string>

namespace tarvo {

// Reading files that came from outside: only regular files are read, and only
// up to a bound far above anything real of their kind. A named pipe, a device
// (/dev/zero, a terminal) or a folder is refused before a byte is read from it,
// so a reader can neither hang on it nor grow without end.

// Why a file was not read. Callers map it to their own results and texts.
enum class RegularFileStatus {
    Ok,
    NotFound,   // nothing at the path (ENOENT)
    Folder,     // a folder, which is no regular file
    NotRegular, // a named pipe, a device or anything else that is no regular file
    TooLarge,   // larger than the bound given, or grew past it while read
    OpenFailed, // the system would not open it or tell its kind (the error says why)
    ReadFailed, // a read from it failed (the error says why)
};

// An open, regular file, or why there is none.
class RegularFile {
  public:
    RegularFile() = default;
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // Opens `path` (following links) for reading when it is a regular file no
    // larger than maxBytes. Opening never waits, not even on a named pipe.
    [[nodiscard]] static RegularFile open(const std::string& path, std::uint64_t maxBytes);

    bool isOpen() const { return fd_ >= 0; }
    RegularFileStatus status() const { return status_; }
    // The descriptor, blocking, closed on exec; -1 when refused.
    int descriptor() const { return fd_; }
    // Hands the descriptor over to the caller, who then closes it.
    [[nodiscard]] int release();

    // Why the file was refused: the system's error number (ENOENT for a missing
    // file), or 0 when the file exists but the rules above refuse it.
    int error() const { return error_; }
    bool missing() const { return status_ == RegularFileStatus::NotFound; }
    // The reason in words: the system's message, "is not a regular file" or
    // "is larger than N bytes". Empty when open.
    const std::string& problem() const { return problem_; }

  private:
    void refuse(RegularFileStatus status, int error, std::string problem);

    int fd_ = -1;
    RegularFileStatus status_ = RegularFileStatus::Ok;
    int error_ = 0;
    std::string problem_;
};

// The whole of a regular file, or why not (RegularFile's rules; a file that grows
// past maxBytes while it is read is refused the same way).
struct RegularFileBytes {
    RegularFileStatus status = RegularFileStatus::Ok;
    int error = 0;       // as RegularFile::error()
    std::string problem; // as RegularFile::problem(); empty when ok
    std::string bytes;

    bool ok() const { return status == RegularFileStatus::Ok; }
};
[[nodiscard]] RegularFileBytes readRegularFile(const std::string& path, std::uint64_t maxBytes);

} // namespace tarvo
