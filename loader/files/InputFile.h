#pragma once

#include "common/RegularFile.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace tarvo {

// A file the loader was asked to read, read whole. Only a regular file is read:
// a named pipe or a device (a link to /dev/zero, a terminal) is refused before a
// byte is read from it, so no reader can hang on it or grow without end.
struct InputFileBytes {
    enum class Status {
        Ok,
        Missing,    // nothing at the path, or a folder
        CannotOpen, // no access, or not a regular file
        ReadFailed, // a read from the file failed
        TooLarge,   // larger than the bound given
    };
    Status status = Status::Missing;
    std::string bytes; // the whole file when Ok
    // Why it was not read, to follow "<path>: " in a message: the system's
    // reason ("No such file or directory", "Permission denied", "Is a
    // directory"), "it is not a regular file" or "it is larger than N bytes".
    // Empty when Ok.
    std::string problem;
};

// What a read by RegularFile's rules means to the loader: its status and its
// reason in the loader's words.
InputFileBytes InputFileFrom(RegularFileBytes file);

InputFileBytes ReadInputFile(const std::filesystem::path& path, std::uint64_t maxBytes);

} // namespace tarvo
