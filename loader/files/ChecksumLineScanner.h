#pragma once

#include "loader/files/ByteCursor.h"

#include <cstdint>

namespace tarvo {

// What reading the checksum line of a .upg file found.
struct ChecksumLineScan {
    enum class Outcome {
        Matched,   // the pattern matched; value holds the checksum
        Mismatch,  // a character did not fit the pattern, or no hex digit came
        EndOfFile, // the file ended before the pattern was complete
    };
    Outcome outcome = Outcome::EndOfFile;
    std::uint16_t value = 0;
};

// Reads the pattern "Checksum = 0x%04X" from the current position with the
// C scanf rules: literal characters must match one by one, the blanks of the
// pattern match any run of white space (none, or line ends too), and the field
// skips leading white space and takes one to four hexadecimal digits of
// either case. On a mismatch the offending character is left unread.
ChecksumLineScan ScanChecksumLine(ByteCursor& file);

} // namespace tarvo
