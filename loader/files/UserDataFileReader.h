#pragma once

#include <filesystem>

#include "UserDataBuffer.h"

namespace tarvo {

// Reads a user data .hex file (one line per image byte: quote, two hex digits,
// quote, CR, LF) into buffer, taking the file in six-byte pieces without
// looking for line ends.
//
// Results:
//   1..  the number of the last key record's key plus 1 (24 or 48 for an image
//        the editor wrote); buffer.bytes and buffer.byteCount hold the image
//    0   read, but no key record other than one of key 0 was found
//   -1   no file exists at path, or it cannot be opened
//   -2   a read from the file failed
//   -3   the file holds more image bytes than the buffer takes (at most
//        UserDataBuffer::kCapacity - 1 are loaded)
//
// After a negative result the buffer may be partly overwritten and byteCount
// still holds the previous file's count.
int ReadUserDataFile(const std::filesystem::path& path, UserDataBuffer& buffer);

} // namespace tarvo
