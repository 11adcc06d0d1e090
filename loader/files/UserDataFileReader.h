#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "loader/records/UserDataBuffer.h"

namespace tarvo {

// The largest .hex file read: the largest image (10012 lines) takes about
// 60 kB; a file far larger is no user data file.
inline constexpr std::uint64_t kMaxUserDataFileBytes = 1024 * 1024;

// Reads a user data .hex file (one line per image byte: quote, two hex digits,
// quote, then CR LF or LF alone) into buffer. The file is taken in pieces of
// one line's length without looking further into it: six bytes, or five when
// the fifth is a line feed. Only a regular file is read (never a pipe or a
// device), and only up to kMaxUserDataFileBytes.
//
// Results:
//   1..  the number of the last key record's key plus 1 (24 or 48 for an image
//        the editor wrote); buffer.bytes and buffer.byteCount hold the image
//    0   read, but no key record other than one of key 0 was found
//   -1   no file exists at path, or it cannot be opened, is no regular file or
//        is larger than kMaxUserDataFileBytes
//   -2   a read from the file failed, or the file ends inside a record (it
//        was cut, so its image must not be sent)
//   -3   the file holds more image bytes than the buffer takes (at most
//        UserDataBuffer::kCapacity - 1 are loaded)
//
// After a negative result the buffer may be partly overwritten and byteCount
// still holds the previous file's count.
//
// When `reason` is given, a result below 1 puts there why the file gives no
// image, to follow "<path>: " in a message: the system's reason ("No such file
// or directory", "Permission denied"), "it is not a regular file", "it is
// larger than N bytes", "it ends inside a record (line N): the file was cut
// short", "it holds more image bytes than the keypad takes (more than N)" or
// "it holds no key record". It is
// cleared on success.
[[nodiscard]] int ReadUserDataFile(const std::filesystem::path& path, UserDataBuffer& buffer,
                                   std::string* reason = nullptr);

// The same reading of a file's bytes held in memory (results 0 to 48, -2, -3).
[[nodiscard]] int ReadUserDataBytes(std::string_view bytes, UserDataBuffer& buffer,
                                    std::string* reason = nullptr);

} // namespace tarvo
