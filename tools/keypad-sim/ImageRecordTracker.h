#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvo {

// Follows the record structure of a user data image as its bytes arrive in write
// mode, so that the write end command 40 45 00 is told apart from image bytes that
// happen to hold the same three values inside a record.
//
// Records are walked from the first byte on: a parameter record is 40 01 n and n
// bytes; a key record is 40 02 k f2 f1 k and two blocks, each a length byte L and
// L bytes (L = 0 is an empty block). The end command counts only where a new record
// would start. Once a byte does not fit the structure (another command prefix, an
// unknown record type), the tracker falls back to taking any 40 45 00 as the end.
class ImageRecordTracker {
  public:
    // Takes the next byte received in write mode. True when this byte completes the
    // write end command; its three bytes are then not part of the image.
    bool take(std::uint8_t byte);

    // Back to the start of an image.
    void reset();

    // False once the bytes stopped fitting the record structure.
    bool structured() const { return state_ != State::Unstructured; }

  private:
    enum class State {
        Boundary,     // a new record (or the end command) starts here
        Prefix,       // 0x40 seen at a boundary; the record type comes next
        EndCommand,   // 40 45 seen at a boundary
        ParamCount,   // the parameter byte count comes next
        ParamBody,    // `remaining_` parameter bytes to go
        KeyHeader,    // `remaining_` bytes of k f2 f1 k to go
        BlockLength,  // the length byte of a macro block comes next
        BlockBody,    // `remaining_` bytes of a macro block to go
        Unstructured, // structure lost: any 40 45 00 ends the image
    };

    void blockDone();

    State state_ = State::Boundary;
    std::size_t remaining_ = 0;
    int blocksLeft_ = 0;
    std::array<std::uint8_t, 3> last_{}; // the last three bytes taken, oldest first
    std::size_t taken_ = 0;
};

} // namespace tarvo
