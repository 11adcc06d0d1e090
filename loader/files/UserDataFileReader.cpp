#include "UserDataFileReader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "HexDigits.h"
#include "InputFile.h"
#include "UserDataRecordWalker.h"

namespace tarvo {

namespace {

constexpr std::size_t kPieceSize = 6;
constexpr int kUserFileMissing = -1;
constexpr int kReadFailed = -2;
constexpr int kTooManyBytes = -3;

// Value of a piece that begins with a double quote followed by hexadecimal
// digits: the number those digits give. Empty for any other piece.
std::optional<std::uint32_t> PieceValue(const std::array<char, kPieceSize>& piece) {
    if (piece[0] != '"' || HexDigitValue(piece[1]) < 0) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 1; i < kPieceSize; ++i) {
        const int digit = HexDigitValue(piece[i]);
        if (digit < 0) {
            break;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

} // namespace

int ReadUserDataFile(const std::filesystem::path& path, UserDataBuffer& buffer) {
    if (!FileExists(path)) {
        return kUserFileMissing;
    }
    const InputFile file = OpenForReading(path);
    if (!file) {
        return kUserFileMissing;
    }

    UserDataRecordWalker walker;
    int count = 0;
    std::array<char, kPieceSize> piece{};
    for (;;) {
        const std::size_t got = std::fread(piece.data(), 1, piece.size(), file.get());
        if (got < piece.size() && std::ferror(file.get())) {
            return kReadFailed;
        }
        if (got == 0) {
            break;
        }
        if (got < piece.size()) {
            continue; // a short final piece is skipped; the next read finds the end
        }
        const auto value = PieceValue(piece);
        if (!value) {
            continue;
        }
        buffer.bytes[static_cast<std::size_t>(count)] = static_cast<std::uint8_t>(*value & 0xFF);
        walker.feed(*value);
        ++count;
        if (count == static_cast<int>(UserDataBuffer::kCapacity)) {
            return kTooManyBytes;
        }
    }

    buffer.byteCount = count;
    const std::uint8_t lastKey = walker.lastKeyNumber();
    return lastKey != 0 ? lastKey + 1 : 0;
}

} // namespace tarvo
