#include "loader/files/UpgradeFileReader.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "common/HexDigits.h"
#include "loader/files/ByteCursor.h"
#include "loader/files/ChecksumLineScanner.h"
#include "loader/files/FirmwareFormat.h"
#include "loader/files/InputFile.h"

namespace tarvo {

namespace {

constexpr int kMaxTitleLength = 127;

constexpr int kReadOk = 0;
constexpr int kUpgradeFileMissing = 1;
constexpr int kCannotRead = 2;
constexpr int kNoEndRecord = 3;
constexpr int kBadRecordChecksum = 4;
constexpr int kBadRecordType = 5;
constexpr int kBadImage = -1;

void TellUpgradeProblem(std::string* reason, std::string text) {
    if (reason != nullptr)
        *reason = std::move(text);
}

std::string NumberText(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

void Log(const ProgressLog& log, std::string_view text) {
    if (log) {
        log(text);
    }
}

// Reads the first line the way fgets does with a 128-byte buffer: up to 127
// characters, stopping after a line feed. Empty when the file ends at once.
std::optional<std::string> ReadTitleLine(ByteCursor& file) {
    std::string line;
    while (static_cast<int>(line.size()) < kMaxTitleLength) {
        const int c = file.get();
        if (c == EOF) {
            break;
        }
        line.push_back(static_cast<char>(c));
        if (c == '\n') {
            break;
        }
    }
    if (line.empty()) {
        return std::nullopt;
    }
    // The line is handed on as C text, which ends at a zero byte.
    if (const auto end = line.find('\0'); end != std::string::npos) {
        line.resize(end);
    }
    return line;
}

// One record byte: exactly two characters, valued by their leading hex
// digits ("5G" gives 5, a pair starting with a non-digit gives 0). Empty when
// the file ends inside the pair.
std::optional<std::uint8_t> ReadHexByte(ByteCursor& file) {
    const int high = file.get();
    if (high == EOF) {
        return std::nullopt;
    }
    const int low = file.get();
    if (low == EOF) {
        return std::nullopt;
    }
    const int highValue = HexDigitValue(high);
    if (highValue < 0) {
        return std::uint8_t{0};
    }
    const int lowValue = HexDigitValue(low);
    if (lowValue < 0) {
        return static_cast<std::uint8_t>(highValue);
    }
    return static_cast<std::uint8_t>(highValue * 16 + lowValue);
}

bool SkipToRecordStart(ByteCursor& file) {
    for (int c = file.get(); c != EOF; c = file.get()) {
        if (c == ':') {
            return true;
        }
    }
    return false;
}

// Reads the records up to and including the first end-of-file record; a
// failure puts its reason, naming the record's line, into `reason`.
int ReadRecords(ByteCursor& file, FirmwareImage& image, std::string* reason) {
    for (;;) {
        if (!SkipToRecordStart(file)) {
            TellUpgradeProblem(reason, "it has no end-of-file record");
            return kNoEndRecord;
        }
        const std::string line = std::to_string(file.line());
        const auto cut = [reason, &line] {
            TellUpgradeProblem(reason, "it ends inside the record in line " + line +
                                           ": the file was cut short");
            return kNoEndRecord;
        };
        std::uint8_t header[4]; // count, address high, address low, type
        for (std::uint8_t& byte : header) {
            const auto value = ReadHexByte(file);
            if (!value) {
                return cut();
            }
            byte = *value;
        }
        const unsigned count = header[0];
        const unsigned address = (unsigned{header[1]} << 8) | header[2];
        const std::uint8_t type = header[3];
        std::uint8_t sum = static_cast<std::uint8_t>(header[0] + header[1] + header[2] + header[3]);

        if (type != kDataRecord && type != kEndOfFileRecord) {
            TellUpgradeProblem(reason,
                               "unknown record type " + NumberText(type, 2) + " in line " + line);
            return kBadRecordType;
        }
        if (type == kDataRecord) {
            // A record must lie wholly inside the image area; one that starts
            // inside but runs past its end is refused like one outside.
            if (address < kFirmwareFirstAddress || address > kFirmwareLastAddress ||
                address + count > std::size_t{kFirmwareLastAddress} + 1) {
                TellUpgradeProblem(reason, "the record in line " + line +
                                               " lies outside the firmware area " +
                                               NumberText(kFirmwareFirstAddress, 4) + "-" +
                                               NumberText(kFirmwareLastAddress, 4));
                return kBadImage;
            }
        }
        for (unsigned i = 0; i < count; ++i) {
            const auto value = ReadHexByte(file);
            if (!value) {
                return cut();
            }
            if (type == kDataRecord) {
                image.bytes[address + i] = *value;
            }
            sum = static_cast<std::uint8_t>(sum + *value);
        }
        const auto checksum = ReadHexByte(file);
        if (!checksum) {
            return cut();
        }
        sum = static_cast<std::uint8_t>(sum + *checksum);
        if (sum != 0) {
            TellUpgradeProblem(reason, "bad checksum in line " + line);
            return kBadRecordChecksum;
        }
        if (type == kEndOfFileRecord) {
            return kReadOk;
        }
    }
}

} // namespace

int ReadUpgradeFile(const std::filesystem::path& path, FirmwareImage& image, const ProgressLog& log,
                    std::string* reason) {
    const InputFileBytes file = ReadInputFile(path, kMaxUpgradeFileBytes);
    switch (file.status) {
    case InputFileBytes::Status::Ok:
        return ReadUpgradeBytes(file.bytes, image, log, reason);
    case InputFileBytes::Status::Missing:
        TellUpgradeProblem(reason, file.problem);
        return kUpgradeFileMissing;
    default:
        TellUpgradeProblem(reason, file.problem);
        return kCannotRead;
    }
}

int ReadUpgradeBytes(std::string_view bytes, FirmwareImage& image, const ProgressLog& log,
                     std::string* reason) {
    TellUpgradeProblem(reason, {});
    ByteCursor file(bytes);
    image.bytes.fill(0xFF);
    image.version = 0;

    if (const auto title = ReadTitleLine(file)) {
        Log(log, "\r\n..." + *title);
    }

    const ChecksumLineScan checksumLine = ScanChecksumLine(file);
    if (checksumLine.outcome == ChecksumLineScan::Outcome::Mismatch) {
        Log(log, "\r\nError reading file checksum");
        TellUpgradeProblem(reason, "line " + std::to_string(file.line()) +
                                       " is not the checksum line \"Checksum = 0x....\"");
        return kCannotRead;
    }
    // When the file ended before the checksum line, the record loop below
    // finds no end record and reports that.

    if (const int result = ReadRecords(file, image, reason); result != kReadOk) {
        return result;
    }

    const std::uint16_t sum = ImageChecksum(image.bytes);
    const std::uint8_t version = UnscrambleImageByte(image.bytes[kVersionAddress]);
    const std::uint8_t marker1 = UnscrambleImageByte(image.bytes[kMarkerAddress1]);
    const std::uint8_t marker2 = UnscrambleImageByte(image.bytes[kMarkerAddress2]);
    if (sum != checksumLine.value) {
        TellUpgradeProblem(reason, "the checksum of its image, " + NumberText(sum, 4) +
                                       ", differs from its checksum line, " +
                                       NumberText(checksumLine.value, 4));
        return kBadImage;
    }
    if (marker1 != kFirmwareMarker1 || marker2 != kFirmwareMarker2) {
        TellUpgradeProblem(reason, "it is no firmware of this keypad (its marker bytes are wrong)");
        return kBadImage;
    }
    image.version = version;
    return kReadOk;
}

} // namespace tarvo
