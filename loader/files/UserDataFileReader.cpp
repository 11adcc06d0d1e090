#include "loader/files/UserDataFileReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "common/HexDigits.h"
#include "loader/files/InputFile.h"
#include "loader/files/UserDataRecordWalker.h"

namespace tarvo {

namespace {

// A line: a double quote, two digits, a double quote, then CR LF (six bytes) or
// LF alone (five bytes).
constexpr std::size_t kPieceSize = 6;
constexpr std::size_t kLineFeedPieceSize = 5;
constexpr int kUserFileMissing = -1;
constexpr int kReadFailed = -2;
constexpr int kTooManyBytes = -3;

// Value of a piece that begins with a double quote followed by hexadecimal
// digits: the number those digits give. False for any other piece.
bool PieceValue(const char* piece, std::size_t length, std::uint32_t& value) {
    if (piece[0] != '"')
        return false;
    // The line of a byte: two digits and a closing quote.
    const int high = HexDigitValue(piece[1]);
    const int low = HexDigitValue(piece[2]);
    if ((high | low) >= 0 && piece[3] == '"') {
        value = static_cast<std::uint32_t>(high << 4 | low);
        return true;
    }
    if (high < 0)
        return false;
    value = 0;
    for (std::size_t i = 1; i < length; ++i) {
        const int digit = HexDigitValue(piece[i]);
        if (digit < 0)
            break;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
}

// The length of the piece that starts the rest of the file: five bytes when
// the fifth is a line feed (a line ending in LF alone), otherwise six; 0 for a
// shorter final piece, which is skipped.
std::size_t PieceLength(std::size_t rest, const char* piece) {
    if (rest >= kLineFeedPieceSize && piece[kLineFeedPieceSize - 1] == '\n')
        return kLineFeedPieceSize;
    return rest >= kPieceSize ? kPieceSize : 0;
}

void TellProblem(std::string* reason, std::string text) {
    if (reason != nullptr)
        *reason = std::move(text);
}

} // namespace

int ReadUserDataFile(const std::filesystem::path& path, UserDataBuffer& buffer,
                     std::string* reason) {
    const InputFileBytes file = ReadInputFile(path, kMaxUserDataFileBytes);
    switch (file.status) {
    case InputFileBytes::Status::Ok:
        return ReadUserDataBytes(file.bytes, buffer, reason);
    case InputFileBytes::Status::ReadFailed:
        TellProblem(reason, file.problem);
        return kReadFailed;
    default:
        TellProblem(reason, file.problem);
        return kUserFileMissing;
    }
}

int ReadUserDataBytes(std::string_view bytes, UserDataBuffer& buffer, std::string* reason) {
    UserDataRecordWalker walker;
    int count = 0;
    // Each piece is one line of the file.
    int line = 0;
    std::size_t at = 0;
    for (std::size_t length; (length = PieceLength(bytes.size() - at, bytes.data() + at)) != 0;
         at += length) {
        ++line;
        std::uint32_t value = 0;
        if (!PieceValue(bytes.data() + at, length, value))
            continue;
        buffer.bytes[static_cast<std::size_t>(count)] = static_cast<std::uint8_t>(value & 0xFF);
        walker.feed(value);
        ++count;
        if (count == static_cast<int>(UserDataBuffer::kCapacity)) {
            TellProblem(reason, "it holds more image bytes than the keypad takes (more than " +
                                    std::to_string(UserDataBuffer::kCapacity - 1) + ")");
            return kTooManyBytes;
        }
    }
    // The image ends with the last byte of a key record; a file that stops
    // inside a record was cut, and the keypad must not get the cut image.
    if (walker.insideRecord()) {
        TellProblem(reason, "it ends inside a record (line " + std::to_string(line) +
                                "): the file was cut short");
        return kReadFailed;
    }

    buffer.byteCount = count;
    const std::uint8_t lastKey = walker.lastKeyNumber();
    TellProblem(reason, lastKey != 0 ? std::string() : "it holds no key record");
    return lastKey != 0 ? lastKey + 1 : 0;
}

} // namespace tarvo
