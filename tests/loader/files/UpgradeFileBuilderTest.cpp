/*
 * Checks the parts of an upgrade file first (byte scrambling, hex records, version numbers) and
 * then whole files made by BuildUpgradeFile. Plain bytes are laid out from kFirmwareFirstAddress,
 * version and markers are put over them, and the scrambled result is written as text with a
 * checksum. The round trips feed that text to ReadUpgradeFile, whose image stays scrambled, so the
 * tests unscramble each byte before comparing. Builder and reader therefore have to change
 * together.
 */
#include "loader/files/UpgradeFileBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "loader/files/FirmwareFormat.h"
#include "loader/files/UpgradeFileReader.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ImageBitPermutation, EveryByteRoundTripsAndOnlyUniformBytesStayThemselves) {
    int unchanged = 0;
    for (int value = 0; value < 256; ++value) {
        const auto plain = static_cast<std::uint8_t>(value);
        EXPECT_EQ(UnscrambleImageByte(ScrambleImageByte(plain)), plain);
        unchanged += ScrambleImageByte(plain) == plain ? 1 : 0;
    }
    EXPECT_EQ(ScrambleImageByte(0xFF), 0xFF); // the fill reads back as 0xFF
    EXPECT_EQ(ScrambleImageByte(0x00), 0x00);
    // Rules out a scramble that returns each byte as it came, which would pass the round trip
    // above.
    EXPECT_LT(unchanged, 256);
}

TEST(FormatHexRecord, WritesCountAddressTypeDataAndChecksum) {
    EXPECT_EQ(FormatHexRecord(0x01, 0x0000, {}), ":00000001FF\r\n");
    // The bytes 02+20+10+00+AB+01 add up to 0xDE, and 0x22 completes them to 0x100.
    EXPECT_EQ(FormatHexRecord(0x00, 0x2010, Bytes{0xAB, 0x01}), ":02201000AB0122\r\n");
}

TEST(ParseFirmwareVersion, AcceptsTwoDecimalNumbersUpToFifteen) {
    // The value is major * 16 + minor, so 10.3 gives 0xA3. Each number must fit four bits, and
    // signs, leading zeros, missing parts and trailing text are refused.
    const struct {
        const char* text;
        std::optional<std::uint8_t> version;
    } cases[] = {
        {"1.2", 0x12},          {"0.0", 0x00},           {"15.15", 0xFF},
        {"10.3", 0xA3},         {"16.0", std::nullopt},  {"1.16", std::nullopt},
        {"1", std::nullopt},    {"1.", std::nullopt},    {".2", std::nullopt},
        {"a.b", std::nullopt},  {"1.2.3", std::nullopt}, {"-1.2", std::nullopt},
        {"01.2", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseFirmwareVersion(c.text), c.version) << c.text;
    }
}

TEST(BuildUpgradeFile, RefusesOversizedImagesAndUnreadableTitles) {
    EXPECT_TRUE(BuildUpgradeFile(Bytes(kFirmwareAreaSize, 0), 0x10, "t").ok);
    EXPECT_FALSE(BuildUpgradeFile(Bytes(kFirmwareAreaSize + 1, 0), 0x10, "t").ok);
    EXPECT_TRUE(BuildUpgradeFile({}, 0x10, std::string(kMaxUpgradeTitleLength, 'T')).ok);
    EXPECT_FALSE(BuildUpgradeFile({}, 0x10, std::string(kMaxUpgradeTitleLength + 1, 'T')).ok);
    EXPECT_FALSE(BuildUpgradeFile({}, 0x10, "two\r\nlines").ok);
    // The explicit length keeps the zero byte in the title; without it the string would end at
    // "nul" and be an ordinary title.
    EXPECT_FALSE(BuildUpgradeFile({}, 0x10, std::string("nul\0", 4)).ok);
    const BuiltUpgradeFile refused = BuildUpgradeFile(Bytes(kFirmwareAreaSize + 1, 0), 0x10, "t");
    EXPECT_FALSE(refused.error.empty());
    EXPECT_TRUE(refused.text.empty());
}

TEST(BuildUpgradeFile, WritesCrLfLinesAndRecordsOfAtMost32Bytes) {
    Bytes plain(100, 0x11);
    const BuiltUpgradeFile built = BuildUpgradeFile(plain, 0x23, "Title");
    ASSERT_TRUE(built.ok) << built.error;

    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each line must end in CR LF, the last one included: a remainder without it stops the test
    // here.
    while (start < built.text.size()) {
        const auto end = built.text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "line without CR LF at " << start;
        lines.push_back(built.text.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Title");
    EXPECT_EQ(lines[1].substr(0, 13), "Checksum = 0x");
    // Thirteen characters of fixed text and four hex digits.
    EXPECT_EQ(lines[1].size(), 17u);
    EXPECT_EQ(lines.back(), ":00000001FF");
    // 100 bytes at 0x2000 in four records, one for 0x3FE0 (version) and one for
    // 0x4000 (markers); runs of 0xFF are left out.
    EXPECT_EQ(lines.size(), 2u + 4u + 2u + 1u);
    // Skips the title and the checksum line in front and the end record behind.
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        const unsigned count = std::stoul(lines[i].substr(1, 2), nullptr, 16);
        EXPECT_LE(count, 32u) << lines[i];
        // The 11 characters are the colon, two for the count, four for the address, two for the
        // type and two for the checksum. A full record of 32 bytes is thus 75 characters long.
        EXPECT_EQ(lines[i].size(), 11 + 2 * count) << lines[i];
        for (char c : lines[i].substr(1)) {
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << lines[i];
        }
    }
}

// Whatever the plain image holds, the reader accepts the file, finds the
// version, and sees every plain byte, with version and markers put over it.
TEST(BuildUpgradeFile, ReaderGetsBackEveryPlainByte) {
    Bytes plain(kFirmwareAreaSize);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // i * 7 alone repeats every 256 bytes; adding i / 256 shifts each such stretch by one, so
        // data misplaced by 256 bytes shows up.
        plain[i] = static_cast<std::uint8_t>((i * 7 + i / 256) & 0xFF);
    }
    const BuiltUpgradeFile built = BuildUpgradeFile(plain, 0xA5, "Full image");
    ASSERT_TRUE(built.ok) << built.error;

    test::TempFolder folder;
    FirmwareImage image;
    ASSERT_EQ(ReadUpgradeFile(folder.write("full.upg", built.text), image, {}), 0);
    EXPECT_EQ(image.version, 0xA5);
    for (std::size_t address = 0; address < FirmwareImage::kSize; ++address) {
        std::uint8_t expected = 0xFF;
        // The version and marker addresses lie inside the firmware area, so they are tested before
        // the general case. Addresses below the area keep the 0xFF fill.
        if (address == kVersionAddress) {
            expected = 0xA5;
        } else if (address == kMarkerAddress1) {
            expected = kFirmwareMarker1;
        } else if (address == kMarkerAddress2) {
            expected = kFirmwareMarker2;
        } else if (address >= kFirmwareFirstAddress) {
            expected = plain[address - kFirmwareFirstAddress];
        }
        // Stops at the first wrong byte, as one shift would otherwise report tens of thousands of
        // addresses.
        ASSERT_EQ(UnscrambleImageByte(image.bytes[address]), expected) << "address " << address;
    }
}

// An empty plain image leaves the whole area at 0xFF apart from the version
// and markers; the checksum must count that fill the way the reader does.
TEST(BuildUpgradeFile, EmptyPlainImageReadsBack) {
    const BuiltUpgradeFile built = BuildUpgradeFile({}, 0x01, "Empty");
    ASSERT_TRUE(built.ok) << built.error;
    test::TempFolder folder;
    FirmwareImage image;
    EXPECT_EQ(ReadUpgradeFile(folder.write("empty.upg", built.text), image, {}), 0);
    EXPECT_EQ(image.version, 0x01);
}

} // namespace
} // namespace tarvo
