#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "loader/records/FirmwareImage.h"

namespace tarvo {

// Longest title BuildUpgradeFile accepts: the reader takes at most 127
// characters of the first line, and the CR LF must fit in them.
inline constexpr std::size_t kMaxUpgradeTitleLength = 125;

// Data bytes per record in the files BuildUpgradeFile writes.
inline constexpr std::size_t kUpgradeRecordSize = 32;

// One Intel HEX record line: ":", count, address, type, data and checksum as
// uppercase hex pairs, then CR LF.
std::string FormatHexRecord(std::uint8_t type, std::uint16_t address,
                            std::span<const std::uint8_t> data);

// Text of a .upg file for an image of stored (scrambled) bytes: the title line,
// the checksum line with the given value, data records of kUpgradeRecordSize
// bytes for every run from 0x2000 on that is not all 0xFF, and the end record.
// Lines end in CR LF. Makes no checks, so it can also write faulty files.
std::string FormatUpgradeFile(const FirmwareImage& stored, std::string_view title,
                              std::uint16_t checksum);

// The outcome of BuildUpgradeFile: the file's text, or why none was built.
struct BuiltUpgradeFile {
    bool ok = false;
    std::string text;
    std::string error;
};

// Builds a .upg file from the plain bytes of addresses 0x2000 upwards (at most
// kFirmwareAreaSize; the rest is filled with 0xFF). The version byte goes to
// 0x3FFF and the marker bytes to 0x4000 and 0x4001, over whatever plain holds
// there; every byte is scrambled and the checksum line carries the sum the
// reader computes. Refuses a too long plain image, and a title with a line
// end, a zero byte or more than kMaxUpgradeTitleLength characters.
BuiltUpgradeFile BuildUpgradeFile(std::span<const std::uint8_t> plain, std::uint8_t version,
                                  std::string_view title);

// Version byte of "MAJOR.MINOR" with both numbers 0-15 in decimal (major in
// the high nibble); empty for anything else.
std::optional<std::uint8_t> ParseFirmwareVersion(std::string_view text);

} // namespace tarvo
