#include "loader/files/InputFile.h"

#include "common/RegularFile.h"
#include "common/SystemErrorText.h"
#include "common/Utf8Path.h"

#include <cerrno>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tarvo {

InputFileBytes ReadInputFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
    using Status = InputFileBytes::Status;
    InputFileBytes result;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        result.problem = SystemErrorText(EISDIR); // a folder counts as no file
        return result;
    }
    // The bound is checked here rather than by RegularFile, so that a file too
    // large is told apart from one that is no regular file.
    RegularFile file =
        RegularFile::open(Utf8FromPath(path), std::numeric_limits<std::uint64_t>::max());
    if (!file.isOpen()) {
        result.status = file.missing() ? Status::Missing : Status::CannotOpen;
        result.problem = file.error() != 0 ? file.problem() : "it " + file.problem();
        return result;
    }
    const auto tooLarge = [&result, maxBytes] {
        result.bytes.clear();
        result.status = Status::TooLarge;
        result.problem = "it is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    };
    struct stat info {};
    if (::fstat(file.descriptor(), &info) != 0) {
        result.status = Status::ReadFailed;
        result.problem = SystemErrorText(errno);
        return result;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return tooLarge();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.descriptor(), buffer, sizeof buffer);
        if (n > 0) {
            // A file that grows while it is read is refused the same way.
            if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes)
                return tooLarge();
            result.bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            result.bytes.clear();
            result.status = Status::ReadFailed;
            result.problem = SystemErrorText(errno);
            return result;
        }
    }
    result.status = Status::Ok;
    return result;
}

} // namespace tarvo
