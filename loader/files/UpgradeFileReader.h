#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "loader/records/FirmwareImage.h"

namespace tarvo {

// Receives text for the loader's progress log, appended unchanged.
using ProgressLog = std::function<void(std::string_view)>;

// The largest .upg file read. A file of one-byte records for the whole image
// takes less than a megabyte; anything far larger is no firmware file.
inline constexpr std::uint64_t kMaxUpgradeFileBytes = 4 * 1024 * 1024;

// Reads and checks the firmware upgrade (.upg) file at path into image. Only
// a regular file is read (never a pipe or a device), and only up to
// kMaxUpgradeFileBytes.
//
// Results:
//    0  read and checked; image.bytes and image.version are valid
//    1  the file does not exist (image untouched)
//    2  the file cannot be opened, is no regular file or is larger than
//       kMaxUpgradeFileBytes (image untouched), or its checksum line does
//       not match "Checksum = 0x%04X" (logged as "\r\nError reading file checksum")
//    3  the file ends before an end-of-file record
//    4  a record's checksum is wrong
//    5  a record has a type other than 00 (data) and 01 (end of file)
//   -1  a data record lies outside 0x2000-0xF9FF, the image checksum differs
//       from the checksum line, or the marker bytes are wrong
//
// Once the file is open, image.bytes is filled with 0xFF and image.version set
// to 0; the version gets its value only when every check passes. The title line
// (at most 127 characters, line end included when it fits) goes to log as
// "\r\n..." followed by the line as read. log may be empty.
//
// When `reason` is given, a failure puts there why, to follow "<path>: " in a
// message: the system's reason ("No such file or directory", "Permission
// denied"), "it is not a regular file", "it is larger than N bytes", "bad
// checksum in line N", "it ends inside the record in line N: the file was cut
// short", "unknown record type 0xNN in line N", and the like. It is cleared on
// success.
[[nodiscard]] int ReadUpgradeFile(const std::filesystem::path& path, FirmwareImage& image,
                                  const ProgressLog& log, std::string* reason = nullptr);

// The same reading and checks of a file's bytes held in memory (results 0 and
// 2 to 5, -1).
[[nodiscard]] int ReadUpgradeBytes(std::string_view bytes, FirmwareImage& image,
                                   const ProgressLog& log, std::string* reason = nullptr);

} // namespace tarvo
