/*
 * Turns the outcome of a shared regular-file read into the status and reason the loader reports.
 * ReadInputFile passes the path as UTF-8 along with the caller's size bound, and InputFileFrom
 * maps the result, moving the bytes out of its by-value argument.
 */
#include "loader/files/InputFile.h"

#include "common/RegularFile.h"
#include "common/SystemErrorText.h"
#include "common/Utf8Path.h"

#include <cerrno>
#include <utility>

namespace tarvo {

InputFileBytes InputFileFrom(RegularFileBytes file) {
    using Status = InputFileBytes::Status;
    InputFileBytes result;
    switch (file.status) {
    case RegularFileStatus::Ok:
        result.status = Status::Ok;
        result.bytes = std::move(file.bytes);
        return result;
    case RegularFileStatus::NotFound:
        result.status = Status::Missing;
        result.problem = std::move(file.problem);
        return result;
    case RegularFileStatus::Folder:
        // A folder counts as no file, and is said the system's way.
        result.status = Status::Missing;
        result.problem = SystemErrorText(EISDIR);
        return result;
    case RegularFileStatus::NotRegular:
        result.status = Status::CannotOpen;
        // The shared text lacks a subject, so "it " goes in front, giving "it is not a regular
        // file" for use after "<path>: ".
        result.problem = "it " + file.problem;
        return result;
    case RegularFileStatus::OpenFailed:
        result.status = Status::CannotOpen;
        result.problem = std::move(file.problem);
        return result;
    case RegularFileStatus::TooLarge:
        result.status = Status::TooLarge;
        result.problem = "it " + file.problem;
        return result;
    case RegularFileStatus::ReadFailed:
        result.status = Status::ReadFailed;
        result.problem = std::move(file.problem);
        return result;
    }
    // Every case above returns, so only a status outside the listed ones gets here; it counts as a
    // failed read, never as Ok.
    result.status = Status::ReadFailed;
    result.problem = std::move(file.problem);
    return result;
}

InputFileBytes ReadInputFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
    return InputFileFrom(readRegularFile(Utf8FromPath(path), maxBytes));
}

} // namespace tarvo
