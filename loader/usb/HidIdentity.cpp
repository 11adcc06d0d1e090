/*
 * Maps a USB vendor and product pair to a kind code by searching a small fixed table.
 */
#include "loader/usb/HidIdentity.h"

#include <array>

namespace tarvo {

namespace {

struct Identity {
    std::uint16_t vendorId;
    std::uint16_t productId;
    int kind;
};

// Both numbers must match: 0x1125 with 0x1808 gives 4, while 0x1125 with 0x1805 gives
// kHidKindNone.
constexpr std::array<Identity, 7> kIdentities{{
    {0x04B4, 0x0A0A, 1},
    {0x16C0, 0x0607, 2},
    {0x1125, 0x1807, 3},
    {0x1125, 0x1808, 4},
    {0x1125, 0x1804, 5},
    {0x1125, 0x1806, kHidKindBootloader},
    {0x1125, 0x1809, kHidKindBootloaderAlt},
}};

} // namespace

int HidKindOf(std::uint16_t vendorId, std::uint16_t productId) {
    for (const Identity& identity : kIdentities) {
        if (identity.vendorId == vendorId && identity.productId == productId)
            return identity.kind;
    }
    return kHidKindNone;
}

} // namespace tarvo
