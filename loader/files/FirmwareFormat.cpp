/*
 * Sums an image's bytes in plain form, unscrambling each one as it is added.
 */
#include "loader/files/FirmwareFormat.h"

namespace tarvo {

std::uint16_t ImageChecksum(std::span<const std::uint8_t, FirmwareImage::kSize> stored) {
    // Cannot overflow: 64000 bytes of at most 255 make 16320000.
    std::uint32_t sum = 0;
    for (std::uint8_t byte : stored) {
        sum += UnscrambleImageByte(byte);
    }
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

} // namespace tarvo
