#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvo {

// The loader's user data buffer: the image read from a user .hex file, sent to
// the keypad byte by byte. Owned by the loader's session object.
struct UserDataBuffer {
    static constexpr std::size_t kCapacity = 10752;
    std::array<std::uint8_t, kCapacity> bytes{};
    // Bytes that belong to the latest file read.
    int byteCount = 0;
};

} // namespace tarvo
