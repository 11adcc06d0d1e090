#pragma once

#include <cstdint>

namespace tarvo {

// Kind codes of the USB devices the discovery recognises; 0 means none.
// Kinds 6 and 7 are the keypad's bootloader; the others are keypads in normal mode.
constexpr int kHidKindNone = 0;
constexpr int kHidKindBootloader = 6;
constexpr int kHidKindBootloaderAlt = 7;

// The kind code of a vendor/product pair, kHidKindNone when it is not one of ours.
int HidKindOf(std::uint16_t vendorId, std::uint16_t productId);

inline bool IsBootloaderKind(int kind) {
    return kind == kHidKindBootloader || kind == kHidKindBootloaderAlt;
}

} // namespace tarvo
