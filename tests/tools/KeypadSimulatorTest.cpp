/*
 * Feeds a simulated keypad in memory, byte by byte, and checks the replies, the flags that come
 * with them, and the counters and image it keeps. Tables of cases cover single commands and echo
 * faults, each with a fresh configuration and simulator, while the longer tests follow state from
 * one command to the next. Input is read as commands until a write start switches to write mode;
 * from then on bytes are echoed and stored until the write end is recognised. The common feeding
 * helper returns reply bytes alone, so tests that need a flag hand over the byte themselves.
 */
#include "tools/keypad-sim/KeypadSimulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvo {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes text(const std::string& s) {
    return {s.begin(), s.end()};
}

// Takes `a` by value and uses it as the result, so neither operand of the caller changes. It is
// found because the callers share this namespace: Bytes is only an alias of std::vector, so
// argument-dependent lookup would not look here.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Feeds the bytes one at a time and gathers everything sent back.
Bytes feed(KeypadSimulator& sim, const Bytes& bytes) {
    Bytes out;
    for (std::uint8_t b : bytes) {
        // Only the bytes are kept; `rebooted`, `hangUp` and `downloadCompleted` are lost here.
        const Bytes reply = sim.receive(b).bytes;
        out.insert(out.end(), reply.begin(), reply.end());
    }
    return out;
}

// The two sequences differ in the third byte alone: 01 opens write mode, 00 closes it.
const Bytes kWriteStart{0x40, 0x45, 0x01};
const Bytes kWriteEnd{0x40, 0x45, 0x00};

// The parameter record of a new definition; byte 15 is a fixed 0x40.
const Bytes kParams{0x40, 0x01, 0x19, 0xC8, 0x64, 0x80, 0x80, 0x80, 0x80, 0x02,
                    0x00, 0x01, 0x03, 0x03, 0x08, 0x40, 0x00, 0x00, 0x00, 0x00,
                    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};

// The key number stands in bytes 2 and 5, so key 2 gives 40 02 02 00 00 02 00 00.
Bytes emptyKey(std::uint8_t k) {
    return {0x40, 0x02, k, 0x00, 0x00, k, 0x00, 0x00};
}

// An image whose macro blocks hold the write end bytes: key 0 has a level 1
// macro ending in 40 45 00 (block closed by its 0x00) and a level 2 macro of
// exactly 100 bytes (no closing 0x00) ending in 40 45 00.
Bytes trickyImage() {
    // Each block starts with its length. 05 counts 61, 40 45 00 and the closing 00; 0x64 is 100,
    // made of 97 filler bytes and the 3 write end bytes. With 28 parameter bytes, 113 for key 0
    // and 8 for each empty key, the image has 157 bytes.
    Bytes key0{0x40, 0x02, 0x00, 0x01, 0x01, 0x00};
    key0 = key0 + Bytes{0x05, 0x61, 0x40, 0x45, 0x00, 0x00};
    Bytes level2(97, 0x62);
    key0 = key0 + Bytes{0x64} + level2 + kWriteEnd;
    return kParams + key0 + emptyKey(1) + emptyKey(2);
}

// `expected` is the replies to all the commands in `sent`, run together. Cases that give no
// `configure` use the default configuration.
struct ReplyCase {
    const char* name;
    Bytes sent;
    Bytes expected;
    std::function<void(KeypadConfig&)> configure = [](KeypadConfig&) {};
};

class KeypadReplies : public testing::TestWithParam<ReplyCase> {};

TEST_P(KeypadReplies, SendsExactlyTheseBytes) {
    KeypadConfig config;
    // Must run before the simulator is built, which is given the configuration in its constructor.
    GetParam().configure(config);
    KeypadSimulator sim(config);
    EXPECT_EQ(feed(sim, GetParam().sent), GetParam().expected);
}

// Several cases end in 40 05 to show that the simulator still answers after something it ignored:
// 40 99 gives nothing, then 'u' follows. In 40 40 05 the second 40 counts as a new prefix. A short
// reply loses its last byte, so 73 24 becomes 73 and a one-byte reply becomes none. The names may
// hold only letters and digits, since they become part of the test names.
INSTANTIATE_TEST_SUITE_P(
    Commands, KeypadReplies,
    testing::Values(ReplyCase{"Tag", {0x40, 0x03}, text("TVF-0100")},
                    ReplyCase{"ConnectionLetter", {0x40, 0x05}, {'u'}},
                    ReplyCase{"VersionText", {0x40, 0x06}, text("Tarvo FW v1.0.0 ")},
                    ReplyCase{"ModelText", {0x40, 0x07}, text("Tarvo T24 Keypad")},
                    ReplyCase{"FirmwareByte", {0x40, 0x08}, {0x10}},
                    ReplyCase{"ModelCode", {0x40, 0x09}, {0x73, 0x24}},
                    ReplyCase{"BootloaderLetter", {0x40, 0x0C}, {'Y'}},
                    ReplyCase{"HexValue", {0x40, 0x0D}, text("00012A")},
                    ReplyCase{"Erase", {0x40, 0x16, 0x01}, {0x16}},
                    ReplyCase{"WriteEndOutsideWriteMode", kWriteEnd, {}},
                    ReplyCase{"Reboot", {0x40, 0x04}, {}},
                    ReplyCase{"BootloaderEntry", {0x40, 0x0B, 'T', 'V'}, {}},
                    ReplyCase{"UnknownOpcode", {0x40, 0x99, 0x40, 0x05}, {'u'}},
                    ReplyCase{"StrayBytesBeforeCommand", {0x00, 0x41, 0x05, 0x40, 0x05}, {'u'}},
                    ReplyCase{"RepeatedPrefix", {0x40, 0x40, 0x05}, {'u'}},
                    ReplyCase{"IdentificationInARow",
                              {0x40, 0x45, 0x00, 0x40, 0x05, 0x40, 0x08, 0x40, 0x09, 0x40, 0x0C},
                              {'u', 0x10, 0x73, 0x24, 'Y'}},
                    ReplyCase{"OtherIdentity",
                              {0x40, 0x05, 0x40, 0x09, 0x40, 0x0D},
                              Bytes{'R', 0x73, 0x48} + text("0x1F  "),
                              [](KeypadConfig& c) {
                                  c.identity.connectionLetter = 'R';
                                  c.identity.modelCode = {0x73, 0x48};
                                  // Four characters in a field of six: the reply is filled up with
                                  // two spaces.
                                  c.identity.hexValue = fixedText<6>("0x1F");
                              }},
                    ReplyCase{"Silent",
                              {0x40, 0x05, 0x40, 0x06, 0x40, 0x16, 0x01},
                              {},
                              [](KeypadConfig& c) { c.faults.silent = true; }},
                    ReplyCase{"NoReplyToOneQuery",
                              {0x40, 0x06, 0x40, 0x05},
                              {'u'},
                              [](KeypadConfig& c) { c.faults.noReplyTo = {0x06}; }},
                    ReplyCase{"ShortReply",
                              {0x40, 0x09, 0x40, 0x05},
                              {0x73, 'u'},
                              [](KeypadConfig& c) { c.faults.shortReply = {0x09}; }},
                    ReplyCase{"ShortOneByteReplyIsNone",
                              {0x40, 0x08, 0x40, 0x05},
                              {'u'},
                              [](KeypadConfig& c) { c.faults.shortReply = {0x08}; }},
                    ReplyCase{"EraseNotAnswered",
                              {0x40, 0x16, 0x01},
                              {},
                              [](KeypadConfig& c) { c.faults.noReplyTo = {0x16}; }},
                    ReplyCase{"OtherEraseReply",
                              {0x40, 0x16, 0x01},
                              {0x15},
                              [](KeypadConfig& c) { c.eraseReply = 0x15; }},
                    ReplyCase{"WriteStartReply",
                              kWriteStart,
                              {'O', 'K'},
                              [](KeypadConfig& c) {
                                  c.writeStartReply = {'O', 'K'};
                              }}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST(KeypadSimulator, CountsErasesRebootsAndBootloaderEntriesWithTheRightGuardOnly) {
    KeypadConfig config;
    // Differs from the default, so the pair 'T', 'V' must now be refused without being counted.
    config.bootloaderGuard = {'Q', 'z'};
    KeypadSimulator sim(config);
    feed(sim, {0x40, 0x0B, 'T', 'V'});
    EXPECT_EQ(sim.bootloaderEntries(), 0);
    feed(sim, {0x40, 0x0B, 'Q', 'z'});
    EXPECT_EQ(sim.bootloaderEntries(), 1);
    // The guard bytes are arguments, not commands: 40 05 right after stays a query.
    EXPECT_EQ(feed(sim, {0x40, 0x0B, 0x40, 0x05, 0x40, 0x05}), Bytes{'u'});

    // Only 40 16 01 counts as an erase; the same command with 02 does not, hence 1 and not 2.
    feed(sim, {0x40, 0x16, 0x01, 0x40, 0x16, 0x02});
    EXPECT_EQ(sim.erases(), 1);
    // The prefix alone gives no answer; the reboot flag arrives with the opcode byte, which is why
    // these two bytes do not go through feed().
    EXPECT_TRUE(sim.receive(0x40).bytes.empty());
    EXPECT_TRUE(sim.receive(0x04).rebooted);
    EXPECT_EQ(sim.reboots(), 1);
}

TEST(KeypadSimulator, DownloadEchoesEveryByteAndKeepsWriteEndBytesInsideMacros) {
    KeypadSimulator sim;
    ASSERT_TRUE(feed(sim, kWriteStart).empty());
    ASSERT_TRUE(sim.inWriteMode());

    const Bytes image = trickyImage();
    // Checks after every byte that nothing ends early: the image holds 40 45 00 twice inside
    // macros, and a search for those bytes alone would stop at the first. ASSERT leaves at the
    // first mismatch, before one lost byte causes a long run of failures.
    for (std::uint8_t b : image) {
        const KeypadResponse r = sim.receive(b);
        ASSERT_EQ(r.bytes, Bytes{b});
        ASSERT_FALSE(r.downloadCompleted);
    }
    // Read while the download is still open, so this is the image as gathered so far.
    EXPECT_EQ(sim.receivedImage(), image);

    KeypadResponse last;
    for (std::uint8_t b : kWriteEnd)
        last = sim.receive(b);
    // Only the third write end byte completes the download, and none of the three becomes part of
    // the stored image.
    EXPECT_TRUE(last.downloadCompleted);
    EXPECT_FALSE(sim.inWriteMode());
    EXPECT_EQ(sim.image(), image);
    EXPECT_EQ(sim.downloads(), 1);

    // Back in command mode: queries are answered, reboot obeyed.
    EXPECT_EQ(feed(sim, {0x40, 0x05}), Bytes{'u'});
    feed(sim, {0x40, 0x04});
    EXPECT_EQ(sim.reboots(), 1);
}

TEST(KeypadSimulator, DownloadOfAnEmptyImage) {
    KeypadSimulator sim;
    // The write start is silent, so the echo is the write end alone.
    EXPECT_EQ(feed(sim, kWriteStart + kWriteEnd), kWriteEnd);
    EXPECT_EQ(sim.downloads(), 1);
    EXPECT_TRUE(sim.image().empty());
}

TEST(KeypadSimulator, ImageWithAnotherPrefixEndsAtAnyWriteEnd) {
    KeypadSimulator sim;
    // Starts with 23 instead of 40. The 40 45 01 at its end is plain data in write mode and does
    // not start a second download.
    const Bytes image{0x23, 0x01, 0x02, 0x40, 0x40, 0x45, 0x01};
    feed(sim, kWriteStart + image + kWriteEnd);
    EXPECT_EQ(sim.downloads(), 1);
    EXPECT_EQ(sim.image(), image);
}

// A purge leaves write mode only once image bytes have come. Were the first purge to end it too,
// the loader's own purge would cancel each download before its first byte.
TEST(KeypadSimulator, PurgeAbandonsAStartedDownloadOnly) {
    KeypadSimulator sim;
    feed(sim, kWriteStart);
    sim.portPurged(); // the loader purges right after the write start
    ASSERT_TRUE(sim.inWriteMode());
    feed(sim, Bytes(kParams.begin(), kParams.begin() + 10));
    sim.portPurged(); // a new exchange after a failed download
    EXPECT_FALSE(sim.inWriteMode());
    // Back in command mode the write end gets no reply, so 'u' is the only byte returned.
    EXPECT_EQ(feed(sim, kWriteEnd + Bytes{0x40, 0x05}), Bytes{'u'});
    EXPECT_EQ(sim.downloads(), 0);

    feed(sim, {0x40, 0x16});
    sim.portPurged(); // a half command is dropped
    // Had 40 16 survived the purge, this 01 would complete an erase, answered with 16 and counted.
    EXPECT_EQ(feed(sim, {0x01, 0x40, 0x05}), Bytes{'u'});
    EXPECT_EQ(sim.erases(), 0);
}

struct EchoFaultCase {
    const char* name;
    std::function<void(KeypadFaults&)> configure;
    std::function<Bytes(const Bytes&)> expectedEcho; // from the bytes sent
};

class KeypadEchoFaults : public testing::TestWithParam<EchoFaultCase> {};

TEST_P(KeypadEchoFaults, EchoAndImage) {
    KeypadConfig config;
    GetParam().configure(config.faults);
    KeypadSimulator sim(config);
    // Fed apart from the image, so that the fault positions count from the first image byte.
    feed(sim, kWriteStart);
    const Bytes sent = kParams + emptyKey(0);
    EXPECT_EQ(feed(sim, sent), GetParam().expectedEcho(sent));
    EXPECT_EQ(sim.receivedImage(), sent); // the keypad keeps the bytes all the same
}

// Positions count from one: wrongEchoAt = 3 inverts b[2], turning 19 into E6, and noEchoFrom = 5
// leaves the first four echoes.
INSTANTIATE_TEST_SUITE_P(
    Faults, KeypadEchoFaults,
    testing::Values(EchoFaultCase{"WrongEcho", [](KeypadFaults& f) { f.wrongEchoAt = 3; },
                                  [](Bytes b) {
                                      b[2] ^= 0xFF;
                                      return b;
                                  }},
                    EchoFaultCase{"NoEchoFromByte", [](KeypadFaults& f) { f.noEchoFrom = 5; },
                                  [](const Bytes& b) { return Bytes(b.begin(), b.begin() + 4); }},
                    EchoFaultCase{"Silent", [](KeypadFaults& f) { f.silent = true; },
                                  [](const Bytes&) { return Bytes{}; }}),
    [](const testing::TestParamInfo<EchoFaultCase>& info) { return std::string(info.param.name); });

TEST(KeypadSimulator, WrongEchoCountsFromOneInEachDownload) {
    KeypadConfig config;
    config.faults.wrongEchoAt = 1;
    KeypadSimulator sim(config);
    // 40 with all its bits inverted is BF. The write end is recognised although its echo is wrong,
    // and the second run shows that the count starts again. The extra parentheses keep the macro
    // from splitting the list at its commas.
    EXPECT_EQ(feed(sim, kWriteStart + kWriteEnd), (Bytes{0xBF, 0x45, 0x00}));
    EXPECT_EQ(feed(sim, kWriteStart + kWriteEnd), (Bytes{0xBF, 0x45, 0x00}));
}

TEST(KeypadSimulator, HangsUpWhenTheByteAfterTheLastAllowedComes) {
    KeypadConfig config;
    config.faults.hangUpAfter = 4;
    KeypadSimulator sim(config);
    feed(sim, kWriteStart);
    for (std::uint8_t b : Bytes(kParams.begin(), kParams.begin() + 4)) {
        const KeypadResponse r = sim.receive(b);
        EXPECT_EQ(r.bytes, Bytes{b});
        EXPECT_FALSE(r.hangUp);
    }
    // With a limit of 4 the fifth byte brings the hang-up and no echo, and later queries stay
    // unanswered.
    const KeypadResponse r = sim.receive(kParams[4]);
    EXPECT_TRUE(r.hangUp);
    EXPECT_TRUE(r.bytes.empty());
    EXPECT_TRUE(feed(sim, {0x40, 0x05}).empty());
}

} // namespace
} // namespace tarvo
