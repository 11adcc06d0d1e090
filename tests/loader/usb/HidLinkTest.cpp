/*
 * Checks HidLink against the fake device: how a byte stream is cut into output reports and rebuilt
 * from input reports, which device a discovery picks, and what is bound or open after success and
 * failure. Sending, opening, binding and feature reads return true for failure, so EXPECT_FALSE
 * marks the good path. A discovery returns a kind, 0 for no usable device or -1 for no library. A
 * device kept by discovery has to be released with CloseHidQuery before the link can open.
 */
#include "tests/loader/usb/FakeHidFixture.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using Report = std::vector<unsigned char>;

class HidLinkTest : public FakeHidTest {};

// An output report is 65 bytes: the report ID 0, the count, then up to 63 stream bytes, with zeros
// in the unused rest. The 100 bytes therefore need two reports, and the 10 is slept once for the
// whole send, not once per report.
TEST_F(HidLinkTest, HundredBytesGoOutAsReportsOf63And37) {
    openLink();
    std::vector<std::uint8_t> bytes(100);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0x80});
    EXPECT_FALSE(link_.HidSend(bytes.data(), bytes.size()));
    EXPECT_EQ(time_.sleeps(), (std::vector<std::int64_t>{10}));
    link_.CloseHidLink();

    const auto reports = fake_.outputReports();
    ASSERT_EQ(reports.size(), 2u);
    Report first(65, 0);
    first[1] = 63;
    std::copy(bytes.begin(), bytes.begin() + 63, first.begin() + 2);
    Report second(65, 0);
    second[1] = 37;
    std::copy(bytes.begin() + 63, bytes.end(), second.begin() + 2);
    EXPECT_EQ(reports[0], first);
    EXPECT_EQ(reports[1], second);
}

// HidSend returns false for the oversized chunk too, so its result does not show that nothing went
// out; the report count does. 1023 bytes fit and become 16 * 63 + 15.
TEST_F(HidLinkTest, AChunkThatWouldFillTheOutgoingRingIsNotSentAtAll) {
    openLink();
    const std::vector<std::uint8_t> full(1024, 0x20);
    EXPECT_FALSE(link_.HidSend(full.data(), full.size()));
    EXPECT_EQ(fake_.outputCount(), 0u);

    const std::vector<std::uint8_t> fits(1023, 0x20);
    EXPECT_FALSE(link_.HidSend(fits.data(), fits.size()));
    std::size_t sent = 0;
    for (const Report& report : fake_.outputReports())
        sent += report[1];
    EXPECT_EQ(sent, 1023u);
    EXPECT_EQ(fake_.outputCount(), 17u); // 16 full reports and 15 bytes
}

struct InputCase {
    const char* name;
    Report report; // as hidapi returns it: the count first, no report ID
    std::vector<std::uint8_t> received;
};

class HidLinkInput : public FakeHidTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(HidLinkInput, AddsTheCountedBytesOfEachReport) {
    openLink();
    const InputCase& c = GetParam();
    fake_.injectInput(c.report.data(), c.report.size());
    // Lets the fake and the link finish passing the report on before the waiting bytes are
    // counted.
    clock_.settle();
    ASSERT_EQ(link_.HidBytesWaiting(), static_cast<int>(c.received.size()));
    std::vector<std::uint8_t> got;
    while (link_.HidBytesWaiting() > 0)
        got.push_back(link_.HidReadByte());
    EXPECT_EQ(got, c.received);
    link_.CloseHidLink();
}

// Fills the 64 bytes with 0 to 63 and then replaces the first with the count, so the data reads 1,
// 2, 3 and so on, as streamBytes expects.
Report inputReport(std::uint8_t count) {
    Report report(64);
    std::iota(report.begin(), report.end(), std::uint8_t{0});
    report[0] = count;
    return report;
}

std::vector<std::uint8_t> streamBytes(std::uint8_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
    return bytes;
}

// A claim of 200 is cut to the 63 bytes a full report can carry, and a claim of 9 in a four-byte
// report to the 3 that arrived.
INSTANTIATE_TEST_SUITE_P(
    Cases, HidLinkInput,
    ::testing::Values(InputCase{"Empty", inputReport(0), {}},
                      InputCase{"Three", inputReport(3), streamBytes(3)},
                      InputCase{"Full", inputReport(63), streamBytes(63)},
                      InputCase{"ClaimsTooMuch", inputReport(200), streamBytes(63)},
                      InputCase{"ShortReport", Report{9, 1, 2, 3}, streamBytes(3)}),
    [](const auto& info) { return std::string(info.param.name); });

// The 0 looks the same as a received zero byte, so a reader has to ask HidBytesWaiting first.
TEST_F(HidLinkTest, ReadingWithNothingWaitingGivesZero) {
    openLink();
    EXPECT_EQ(link_.HidReadByte(), 0);
    EXPECT_EQ(link_.HidBytesWaiting(), 0);
    link_.CloseHidLink();
}

// No discovery or open comes first, so both sends report failure, and they do so without sleeping.
TEST_F(HidLinkTest, AClosedLinkSendsAndReceivesNothing) {
    const std::uint8_t byte = 0x40;
    EXPECT_TRUE(link_.HidSend(&byte, 1));
    EXPECT_TRUE(link_.HidSendText("@"));
    EXPECT_EQ(link_.HidBytesWaiting(), 0);
    EXPECT_EQ(link_.HidReadByte(), 0);
    EXPECT_TRUE(time_.sleeps().empty());
}

struct DiscoveryCase {
    const char* name;
    const char* devices;
    const char* faults;
    bool readWrite;
    int kind;
};

class HidDiscovery : public FakeHidTest, public ::testing::WithParamInterface<DiscoveryCase> {};

// Kinds 6 and 7 also mark the identification with 'B' and 'Y'; other results leave both fields at
// 0. The device path is kept for a later open although the library is unbound again and no handle
// stays open.
TEST_P(HidDiscovery, TheFirstKnownDeviceInEnumerationOrderEndsTheWalk) {
    const DiscoveryCase& c = GetParam();
    configure({{"TARVO_FAKEHID_DEVICES", c.devices}, {"TARVO_FAKEHID_FAULTS", c.faults}});
    EXPECT_EQ(link_.FindHidDevice(false, c.readWrite), c.kind);
    const bool bootloader = c.kind == 6 || c.kind == 7;
    EXPECT_EQ(identification_.ConnType, bootloader ? 'B' : 0);
    EXPECT_EQ(identification_.BootloaderState, bootloader ? 'Y' : 0);
    EXPECT_EQ(link_.DevicePath().empty(), c.kind == 0);
    EXPECT_FALSE(link_.IsBound());
    EXPECT_EQ(fake_.openHandles(), 0);
}

// Position in the list decides, so a keypad ahead of a bootloader gives 3. With readWrite set the
// walk tries to open devices: one failed open skips 1125:1807 and yields 6 from the next entry,
// and if nothing opens the result is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, HidDiscovery,
    ::testing::Values(DiscoveryCase{"NoDevice", "none", "", false, 0},
                      DiscoveryCase{"UnknownOnly", "046d:c52b", "", false, 0},
                      DiscoveryCase{"Bootloader", "1125:1806", "", false, 6},
                      DiscoveryCase{"OtherBootloader", "1125:1809", "", false, 7},
                      DiscoveryCase{"Kind1", "04b4:0a0a", "", false, 1},
                      DiscoveryCase{"Kind2", "16c0:0607", "", false, 2},
                      DiscoveryCase{"Kind4", "1125:1808", "", false, 4},
                      DiscoveryCase{"Kind5", "1125:1804", "", false, 5},
                      DiscoveryCase{"UnknownBeforeBootloader", "046d:c52b,1125:1806", "", false, 6},
                      DiscoveryCase{"KeypadBeforeBootloader", "1125:1807,1125:1806", "", false, 3},
                      DiscoveryCase{"UnopenableDevicePassedOver", "1125:1807,1125:1806",
                                    "open-fail-once", true, 6},
                      DiscoveryCase{"NothingOpens", "1125:1806", "open-fail", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers a file that does not exist and a library without one of the needed functions. Both give
// -1, which a caller can tell from the 0 of an empty search, and leave nothing bound.
TEST_F(HidLinkTest, MissingLibraryOrEntryPointMeansNoHid) {
    for (const char* file : {"/nonexistent/libhidapi-none.so", TARVO_FAKEHID_NOREAD_PATH}) {
        SCOPED_TRACE(file);
        test::SetVariable("TARVO_HIDAPI_LIBRARY", file);
        EXPECT_TRUE(link_.BindHidLibraries());
        EXPECT_EQ(link_.FindHidDevice(true, false), -1);
        EXPECT_FALSE(link_.IsBound());
        EXPECT_TRUE(link_.OpenHidLink());
        EXPECT_EQ(identification_.ConnType, 0);
    }
}

TEST_F(HidLinkTest, AKeptDeviceGivesItsFeatureReportAndBlocksTheLinkUntilReleased) {
    configure({{"TARVO_FAKEHID_MODEL", "48s"}});
    ASSERT_EQ(link_.FindHidDevice(true, false), 6);
    EXPECT_TRUE(link_.IsBound());
    EXPECT_EQ(fake_.openHandles(), 1);

    HidLink::FeatureReport feature{};
    // A fill of 0xEE makes it visible that the read really wrote the leading 0 and the model text
    // at bytes 4 to 6.
    feature.fill(0xEE);
    ASSERT_FALSE(link_.GetHidFeature(feature));
    EXPECT_EQ(feature[0], 0);
    EXPECT_EQ(std::string(feature.begin() + 4, feature.begin() + 7), "48s");

    // The handle kept by the discovery blocks the link, and trying twice shows that a refused open
    // does not release it.
    EXPECT_TRUE(link_.OpenHidLink());
    EXPECT_TRUE(link_.OpenHidLink());

    link_.CloseHidQuery();
    EXPECT_EQ(fake_.openHandles(), 0);
    EXPECT_FALSE(link_.IsBound());
    EXPECT_EQ(time_.sleeps(), (std::vector<std::int64_t>{10, 10}));

    EXPECT_FALSE(link_.OpenHidLink());
    // A second open is refused without disturbing the first, since one close still brings the
    // handle count to 0.
    EXPECT_TRUE(link_.OpenHidLink()); // already open
    link_.CloseHidLink();
    EXPECT_FALSE(link_.IsBound());
    EXPECT_EQ(fake_.openHandles(), 0);
}

// The first byte still holds the fill value afterwards, so the buffer carries no usable report
// when the call returns true.
TEST_F(HidLinkTest, AFailedFeatureReadIsReported) {
    configure({{"TARVO_FAKEHID_FAULTS", "feature-fail"}});
    ASSERT_EQ(link_.FindHidDevice(true, false), 6);
    HidLink::FeatureReport feature{};
    feature.fill(0xEE);
    EXPECT_TRUE(link_.GetHidFeature(feature));
    EXPECT_EQ(feature[0], 0xEE);
    link_.CloseHidQuery();
}

TEST_F(HidLinkTest, AFailedOpenLeavesTheLibraryUnboundAndTellsWhy) {
    configure({{"TARVO_FAKEHID_FAULTS", "open-fail"}});
    ASSERT_EQ(link_.FindHidDevice(false, false), 6);
    EXPECT_EQ(link_.LastOpenError(), "") << "listing opens nothing";
    EXPECT_TRUE(link_.OpenHidLink());
    EXPECT_FALSE(link_.IsBound());
    EXPECT_EQ(link_.LastOpenError(), "Permission denied");

    // Keeping a device means opening it during the discovery, so here the fault gives 0, while the
    // plain listing above still found kind 6.
    EXPECT_EQ(link_.FindHidDevice(true, false), 0);
    EXPECT_EQ(link_.LastOpenError(), "Permission denied");
    link_.CloseHidQuery();

    // Clears the fault and resets the fake; the discovery that then succeeds also has to clear the
    // stored error text.
    configure({{"TARVO_FAKEHID_FAULTS", ""}});
    ASSERT_EQ(link_.FindHidDevice(true, false), 6);
    EXPECT_EQ(link_.LastOpenError(), "");
    link_.CloseHidQuery();
}

} // namespace
} // namespace tarvo::test
