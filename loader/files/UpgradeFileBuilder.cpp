/*
 * Turns a plain firmware image into the text of an upgrade file. BuildUpgradeFile checks its
 * input, lays the bytes out in a full image, scrambles them and takes the checksum, in that order
 * because the sum covers the stored bytes. FormatUpgradeFile then writes the lines, with
 * FormatHexRecord making each record. ParseFirmwareVersion stands apart and packs a typed version
 * into the byte BuildUpgradeFile takes.
 */
#include "loader/files/UpgradeFileBuilder.h"

#include <algorithm>
#include <cstdio>

#include "loader/files/FirmwareFormat.h"

namespace tarvo {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendHexByte(std::string& out, std::uint8_t value) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    out.push_back(kDigits[value >> 4]);
    out.push_back(kDigits[value & 0x0F]);
}

// Parses a decimal number 0-15 with no sign, blanks or leading zeros beyond one.
std::optional<unsigned> ParseNibble(std::string_view text) {
    // At most two digits pass, so the value cannot exceed 99 before the range check: "0" and "15"
    // are accepted, "07" and "16" are refused.
    if (text.empty() || text.size() > 2 || (text.size() == 2 && text[0] == '0')) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 15) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string FormatHexRecord(std::uint8_t type, std::uint16_t address,
                            std::span<const std::uint8_t> data) {
    // The count field is one byte, so data must hold at most 255 bytes for the record to be
    // readable.
    const auto count = static_cast<std::uint8_t>(data.size());
    const auto high = static_cast<std::uint8_t>(address >> 8);
    const auto low = static_cast<std::uint8_t>(address & 0xFF);
    std::string line = ":";
    std::uint8_t sum = 0;
    for (std::uint8_t byte : {count, high, low, type}) {
        AppendHexByte(line, byte);
        sum = static_cast<std::uint8_t>(sum + byte);
    }
    for (std::uint8_t byte : data) {
        AppendHexByte(line, byte);
        sum = static_cast<std::uint8_t>(sum + byte);
    }
    // The checksum brings the sum of all record bytes to 0 modulo 256, which the reader tests. The
    // end record sums to 0x01 and gets 0xFF, making ":00000001FF"; a sum of 0 gives 0x100, which
    // the cast turns into 00.
    AppendHexByte(line, static_cast<std::uint8_t>(0x100 - sum));
    line += kLineEnd;
    return line;
}

std::string FormatUpgradeFile(const FirmwareImage& stored, std::string_view title,
                              std::uint16_t checksum) {
    std::string text(title);
    text += kLineEnd;
    char checksumLine[32];
    std::snprintf(checksumLine, sizeof checksumLine, "Checksum = 0x%04X", unsigned{checksum});
    text += checksumLine;
    text += kLineEnd;

    const std::span<const std::uint8_t> bytes(stored.bytes);
    for (std::size_t address = kFirmwareFirstAddress; address < FirmwareImage::kSize;
         address += kUpgradeRecordSize) {
        // The minimum keeps a last, shorter run from reaching past the image.
        const auto run =
            bytes.subspan(address, std::min(kUpgradeRecordSize, FirmwareImage::kSize - address));
        // Unwritten bytes read back as stored 0xFF, so such runs can be left out.
        if (std::all_of(run.begin(), run.end(), [](std::uint8_t b) { return b == 0xFF; })) {
            continue;
        }
        text += FormatHexRecord(kDataRecord, static_cast<std::uint16_t>(address), run);
    }
    // Written even when every run was skipped, since the reader reports a file without an end
    // record as a failure.
    text += FormatHexRecord(kEndOfFileRecord, 0, {});
    return text;
}

BuiltUpgradeFile BuildUpgradeFile(std::span<const std::uint8_t> plain, std::uint8_t version,
                                  std::string_view title) {
    // This bound also keeps the copy into the image below from running past the firmware area.
    if (plain.size() > kFirmwareAreaSize) {
        return {false,
                {},
                "the plain image has " + std::to_string(plain.size()) + " bytes; at most " +
                    std::to_string(kFirmwareAreaSize) + " fit"};
    }
    if (title.size() > kMaxUpgradeTitleLength) {
        return {false,
                {},
                "the title is longer than " + std::to_string(kMaxUpgradeTitleLength) +
                    " characters"};
    }
    // The length 3 is given explicitly because a view made from the bare literal would stop before
    // the zero byte. A line end inside the title would put other text where the reader expects the
    // checksum line.
    if (title.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        return {false, {}, "the title must be one line of text"};
    }

    // Plain values first: the firmware area padded with 0xFF, then the
    // version and marker bytes over it. Below 0x2000 stays the 0xFF fill the
    // reader starts from.
    FirmwareImage image;
    image.bytes.fill(0xFF);
    std::copy(plain.begin(), plain.end(), image.bytes.begin() + kFirmwareFirstAddress);
    // These three must be set before the scrambling loop, as the reader unscrambles them before
    // using them.
    image.bytes[kVersionAddress] = version;
    image.bytes[kMarkerAddress1] = kFirmwareMarker1;
    image.bytes[kMarkerAddress2] = kFirmwareMarker2;

    for (std::size_t address = kFirmwareFirstAddress; address < FirmwareImage::kSize; ++address) {
        image.bytes[address] = ScrambleImageByte(image.bytes[address]);
    }
    // Stored 0xFF stays 0xFF under any bit permutation, so the fill below
    // 0x2000 is already in its stored form; the sum is taken exactly as the
    // reader takes it.
    const std::uint16_t checksum = ImageChecksum(image.bytes);
    return {true, FormatUpgradeFile(image, title, checksum), {}};
}

std::optional<std::uint8_t> ParseFirmwareVersion(std::string_view text) {
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    const auto major = ParseNibble(text.substr(0, dot));
    const auto minor = ParseNibble(text.substr(dot + 1));
    if (!major || !minor) {
        return std::nullopt;
    }
    // Both numbers are at most 15, so they fit one byte: "2.11" gives 0x2B.
    return static_cast<std::uint8_t>((*major << 4) | *minor);
}

} // namespace tarvo
