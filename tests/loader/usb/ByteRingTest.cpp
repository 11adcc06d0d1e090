/*
 * Checks the buffering and decoding rules beneath the HID link without any device: how much a byte
 * ring accepts, how many stream bytes an input report yields, and which vendor and product pairs
 * are recognised. The first two are table-driven around their limits, where an error of one byte
 * would show.
 */
#include "loader/usb/ByteRing.h"
#include "loader/usb/HidIdentity.h"
#include "loader/usb/HidReport.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvo {
namespace {

struct RingCase {
    std::size_t pending;
    std::size_t chunk;
    bool accepted;
};

class ByteRingLimit : public ::testing::TestWithParam<RingCase> {};

// A put that would bring the total to 1024 is refused whole and leaves the size as it was: 1000 +
// 24 is refused, 1000 + 23 = 1023 is taken. With pending at 0 the first put also requires that an
// empty chunk is accepted.
TEST_P(ByteRingLimit, AChunkIsTakenWholeOnlyWhileTheRingStaysBelow1024) {
    const RingCase c = GetParam();
    ByteRing ring;
    const std::vector<std::uint8_t> bytes(1024, 0x55);
    ASSERT_TRUE(ring.put(bytes.data(), c.pending));
    EXPECT_EQ(ring.put(bytes.data(), c.chunk), c.accepted);
    EXPECT_EQ(ring.size(), c.pending + (c.accepted ? c.chunk : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteRingLimit,
                         ::testing::Values(RingCase{0, 1024, false}, RingCase{0, 1023, true},
                                           RingCase{1000, 24, false}, RingCase{1000, 23, true}));

// Filling and emptying 1000 bytes first moves the positions near the end, so in a ring of 1024
// slots the next 100 bytes split into 24 before the wrap and 76 after it.
TEST(ByteRing, KeepsOrderAcrossTheWrap) {
    ByteRing ring;
    std::vector<std::uint8_t> first(1000, 0);
    ASSERT_TRUE(ring.put(first.data(), first.size()));
    std::vector<std::uint8_t> out(1000);
    ASSERT_EQ(ring.take(out.data(), out.size()), 1000u);

    std::vector<std::uint8_t> second;
    for (int i = 0; i < 100; ++i)
        second.push_back(static_cast<std::uint8_t>(i + 1));
    ASSERT_TRUE(ring.put(second.data(), second.size()));
    std::vector<std::uint8_t> back(100);
    EXPECT_EQ(ring.take(back.data(), 63), 63u);
    // Asks for 63 with 37 left; take returns the smaller count and does not fail.
    EXPECT_EQ(ring.take(back.data() + 63, 63), 37u);
    EXPECT_EQ(back, second);
    EXPECT_TRUE(ring.empty());
    // Popping an empty ring gives 0 and must not take the size below zero.
    EXPECT_EQ(ring.pop(), 0);
    EXPECT_EQ(ring.size(), 0u);
}

struct InputCase {
    std::uint8_t claimed;
    std::size_t received;
    std::size_t length;
};

class InputStreamLength : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputStreamLength, NeverReadsPastWhatArrived) {
    const InputCase c = GetParam();
    std::vector<std::uint8_t> report(65, 0);
    report[0] = c.claimed;
    EXPECT_EQ(HidInputStreamLength(report.data(), c.received), c.length);
}

// The length is the smallest of the claimed count, the bytes received after the count byte, and
// 63. A claim of 10 with 5 received gives 4, and 255 with 65 received gives 63. Nothing received
// gives 0, where subtracting the count byte would wrap.
INSTANTIATE_TEST_SUITE_P(Cases, InputStreamLength,
                         ::testing::Values(InputCase{0, 64, 0}, InputCase{5, 64, 5},
                                           InputCase{63, 64, 63}, InputCase{64, 64, 63},
                                           InputCase{255, 65, 63}, InputCase{10, 5, 4},
                                           InputCase{10, 0, 0}));

// Product 0x1805 lies between known ones and still gives 0, as does a known pair with vendor and
// product swapped.
TEST(HidKindOf, KnowsTheSevenIdentitiesOnly) {
    EXPECT_EQ(HidKindOf(0x04B4, 0x0A0A), 1);
    EXPECT_EQ(HidKindOf(0x16C0, 0x0607), 2);
    EXPECT_EQ(HidKindOf(0x1125, 0x1807), 3);
    EXPECT_EQ(HidKindOf(0x1125, 0x1808), 4);
    EXPECT_EQ(HidKindOf(0x1125, 0x1804), 5);
    EXPECT_EQ(HidKindOf(0x1125, 0x1806), 6);
    EXPECT_EQ(HidKindOf(0x1125, 0x1809), 7);
    EXPECT_EQ(HidKindOf(0x1125, 0x1805), 0);
    EXPECT_EQ(HidKindOf(0x0A0A, 0x04B4), 0);
    EXPECT_TRUE(IsBootloaderKind(6));
    EXPECT_TRUE(IsBootloaderKind(7));
    EXPECT_FALSE(IsBootloaderKind(5));
}

} // namespace
} // namespace tarvo
