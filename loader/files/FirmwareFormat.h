#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "loader/records/FirmwareImage.h"

namespace tarvo {

// Layout and encoding of the keypad's firmware image as the .upg files carry it.
//
// The bit permutation and the two marker values below must match the firmware
// files of the Tarvo keypad family: change them only together with the tool
// that produces those files.

// Data records may fill addresses kFirmwareFirstAddress..kFirmwareLastAddress;
// the bootloader itself lives below kFirmwareFirstAddress.
inline constexpr std::uint16_t kFirmwareFirstAddress = 0x2000;
inline constexpr std::uint16_t kFirmwareLastAddress = 0xF9FF;
inline constexpr std::size_t kFirmwareAreaSize =
    std::size_t{kFirmwareLastAddress} + 1 - kFirmwareFirstAddress;
static_assert(std::size_t{kFirmwareLastAddress} + 1 == FirmwareImage::kSize);

// Record types of the file's lines.
inline constexpr std::uint8_t kDataRecord = 0x00;
inline constexpr std::uint8_t kEndOfFileRecord = 0x01;

// Plain byte at this address: major version in the high nibble, minor in the low.
inline constexpr std::uint16_t kVersionAddress = 0x3FFF;

// Plain bytes at these addresses mark an image of this keypad family.
inline constexpr std::uint16_t kMarkerAddress1 = 0x4000;
inline constexpr std::uint16_t kMarkerAddress2 = 0x4001;
inline constexpr std::uint8_t kFirmwareMarker1 = 0x54;
inline constexpr std::uint8_t kFirmwareMarker2 = 0x56;

// The file stores every image byte scrambled: bit i of the plain byte is stored
// at bit kImageBitPermutation[i].
inline constexpr std::array<int, 8> kImageBitPermutation = {5, 2, 7, 0, 3, 6, 1, 4};

constexpr std::uint8_t ScrambleImageByte(std::uint8_t plain) {
    unsigned stored = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if ((plain >> bit) & 1U) {
            stored |= 1U << kImageBitPermutation[bit];
        }
    }
    return static_cast<std::uint8_t>(stored);
}

constexpr std::uint8_t UnscrambleImageByte(std::uint8_t stored) {
    unsigned plain = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if ((stored >> kImageBitPermutation[bit]) & 1U) {
            plain |= 1U << bit;
        }
    }
    return static_cast<std::uint8_t>(plain);
}

namespace detail {
constexpr bool IsBitPermutation() {
    unsigned seen = 0;
    for (int target : kImageBitPermutation) {
        if (target < 0 || target > 7) {
            return false;
        }
        seen |= 1U << target;
    }
    return seen == 0xFF;
}
} // namespace detail

static_assert(detail::IsBitPermutation(), "kImageBitPermutation must use every bit once");
static_assert(UnscrambleImageByte(ScrambleImageByte(0x5A)) == 0x5A);
static_assert(ScrambleImageByte(0x01) != 0x01, "the permutation must not be the identity");

// Low 16 bits of the sum of the plain values of all stored image bytes, the
// value a .upg file's checksum line carries.
std::uint16_t ImageChecksum(std::span<const std::uint8_t, FirmwareImage::kSize> stored);

} // namespace tarvo
