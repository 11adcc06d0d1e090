#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvo {

// The firmware image read from a .upg file, indexed by flash address
// 0x0000-0xF9FF, holding the bytes exactly as the file stores them (scrambled).
// Owned by the loader's session object and sent unchanged by the bootloader upgrade.
struct FirmwareImage {
    static constexpr std::size_t kSize = 64000;
    std::array<std::uint8_t, kSize> bytes{};
    // Plain value of byte 0x3FFF: major version in the high nibble, minor in the
    // low. 0 while no valid firmware file has been read.
    std::uint8_t version = 0;
};

} // namespace tarvo
