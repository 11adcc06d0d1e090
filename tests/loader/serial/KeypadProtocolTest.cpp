/*
 * Checks what the keypad protocol sends, waits for, reads and reports, without a device. The
 * fixture joins a real SerialPort to an in-memory line with a scripted keypad on it and a virtual
 * clock. Writes, pauses and reads land in one trace, together with notes from the protocol's
 * hooks, so most tests build the expected sequence with WireTrace and compare it as text. That
 * fixes the order and the length of the waits as well as the bytes. A test first scripts the
 * keypad, the settings and the stop request, then runs one exchange, then looks at the result, the
 * trace and the keypad's own record.
 */
#include "loader/serial/KeypadProtocol.h"
#include "loader/serial/testing/ScriptedKeypad.h"
#include "loader/serial/testing/SerialDeviceMemory.h"
#include "tests/loader/serial/WireTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace tarvo {
namespace {

using test::WireTrace;
using Bytes = std::vector<std::uint8_t>;

// The length comes from strlen, so a reply that contains a zero byte has to be given as a byte
// list instead. The empty second part sets no delays.
ScriptedKeypad::Reply Text(const char* text) {
    return {Bytes(text, text + std::strlen(text)), {}};
}

// The record in one line, so a table can hold the whole expectation.
std::string Describe(const KeypadIdentification& id) {
    // An unset letter is a zero byte and shows as \x00, so a missing reply can be seen in the
    // expected text. The cast keeps a byte such as 0xE9 at two digits where char is signed.
    auto letter = [](char c) {
        char text[8];
        std::snprintf(text, sizeof text, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02X",
                      static_cast<unsigned char>(c));
        return std::string(text);
    };
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, " fw=%02X code=%04X layout=%u boot=", id.FirmwareByte,
                  id.ModelCode, id.KeyLayout);
    char hex[32];
    std::snprintf(hex, sizeof hex, " hex=%X tag='", id.HexValue);
    // The texts are appended as C strings and end at their first zero byte. Whatever lies behind
    // it does not show here; TextRepliesAreKeptByteForByte compares the raw bytes for that reason.
    return std::string("opened=") + (id.PortOpened ? "1" : "0") + " conn=" + letter(id.ConnType) +
           " version='" + id.VersionText + "' model='" + id.ModelText + "'" + numbers +
           letter(id.BootloaderState) + hex + id.VersionTag + "'";
}

class KeypadProtocolTest : public ::testing::Test {
  protected:
    // Tests go on changing the keypad after this call, so the line has to work with this very
    // object and not with its state at the time of attaching.
    void SetUp() override { keypad.Attach(line); }

    // Messages, steps and repaints are also noted in the line's trace, which lets a test check
    // where they fall between writes and reads. The stop function is looked up at the time of the
    // question, so a test may set it long after the protocol was built.
    ProtocolHooks Hooks() {
        return {[this](const std::string& text) {
                    log.push_back(text);
                    line.Note("log " + text);
                },
                [this] {
                    ++steps;
                    line.Note("step");
                },
                [this] { line.Note("repaint"); },
                [this] { return stop && stop(); },
                {}};
    }
    void FillImage(int count) {
        // The values run 1, 8, 15 and so on, modulo 256. As 7 is odd, no value repeats within 256
        // bytes, so a byte that is skipped, doubled or out of order shows up in the trace.
        for (int i = 0; i < count; ++i)
            image.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + 1);
        image.byteCount = count;
    }
    std::uint8_t ImageByte(int i) const { return image.bytes[static_cast<std::size_t>(i)]; }

    // The order of these fields matters: each object is built from ones declared above it, and the
    // protocol works on port, id and image for as long as it lives. Tests change settings, id and
    // image afterwards and expect the next exchange to follow.
    VirtualClock clock;
    SerialDeviceMemory line{clock};
    PortSettings settings{3, 9600, 8, kOneStopBit, kParityNone, 0};
    // The port takes its time from the tracing clock, which is how its pauses come to stand in the
    // same trace as the bytes.
    SerialPort port{settings, line.TracingClock(), line.Factory()};
    KeypadIdentification id;
    UserDataBuffer image;
    std::vector<std::string> log;
    int steps = 0;
    // The user's stop request, asked by the protocol; none: never stopped.
    std::function<bool()> stop;
    KeypadProtocol protocol{port, id, image, Hooks()};
    ScriptedKeypad keypad = ScriptedKeypad::Standard();
};

// ---------------------------------------------------------------- identification

const char* const kFullRecord = "opened=1 conn=u version='Tarvo24 v4.10   ' model='TV-24 Keypad    "
                                "' fw=41 code=7324 layout=1 boot=Y hex=12A tag='20240611'";

// One-byte replies are read after a pause of 10, longer ones after 100. In read(16, 16) the first
// number is the bytes asked for, the second the bytes that came. The last purge follows the
// connection letter; from there on a late byte stays on the line and shifts the replies behind it.
WireTrace FullIdentification(int delay) {
    WireTrace t(delay);
    t.open().purge().paced({0x40, 0x45, 0x00}).pause(10).purge();
    t.paced({0x40, 0x05}).pause(10).read(1, 1).purge();
    t.paced({0x40, 0x06}).pause(100).read(16, 16);
    t.paced({0x40, 0x07}).pause(100).read(16, 16);
    t.paced({0x40, 0x08}).pause(10).read(1, 1);
    t.paced({0x40, 0x09}).pause(100).read(2, 2);
    t.paced({0x40, 0x0C}).pause(10).read(1, 1);
    t.paced({0x40, 0x0D}).pause(100).read(6, 6);
    t.paced({0x40, 0x03}).pause(100).read(8, 8);
    return t.close();
}

TEST_F(KeypadProtocolTest, IdentificationOfAFullKeypad) {
    // Both rounds use the same fixture, so the second also shows that an exchange can be repeated
    // on a port that was closed and a record that is already full.
    for (int delay : {0, 30}) {
        settings.DownloadDelay = delay;
        // The trace is cleared for each round, but keypad.commands is not; it collects both rounds
        // for the check at the end.
        line.ClearTrace();
        protocol.QueryIdentification();
        EXPECT_EQ(Describe(id), kFullRecord);
        EXPECT_EQ(line.Trace(), FullIdentification(delay).str()) << "delay " << delay;
        EXPECT_FALSE(port.IsOpen());
    }
    const std::vector<Bytes> oneRound = {{0x40, 0x45, 0x00}, {0x40, 0x05}, {0x40, 0x06},
                                         {0x40, 0x07},       {0x40, 0x08}, {0x40, 0x09},
                                         {0x40, 0x0C},       {0x40, 0x0D}, {0x40, 0x03}};
    std::vector<Bytes> twice = oneRound;
    twice.insert(twice.end(), oneRound.begin(), oneRound.end());
    EXPECT_EQ(keypad.commands, twice);
}

class SilentKeypadTest : public KeypadProtocolTest, public ::testing::WithParamInterface<int> {};

TEST_P(SilentKeypadTest, IdentificationStopsAfterTheConnectionQuery) {
    settings.DownloadDelay = GetParam();
    keypad.replies.clear();
    // Old values are planted to prove that the record is wiped before the queries. Otherwise a
    // keypad that went silent would seem to have the data of the one before it.
    std::strcpy(id.VersionText, "stale");
    id.ConnType = 'R';
    id.KeyLayout = 2;

    protocol.QueryIdentification();

    // PortOpened stays set although nothing answered: it reports on the port, not on the keypad.
    EXPECT_EQ(Describe(id), "opened=1 conn=\\x00 version='' model='' fw=00 code=0000 layout=0 "
                            "boot=\\x00 hex=0 tag=''");
    WireTrace expected(GetParam());
    expected.open().purge().paced({0x40, 0x45, 0x00}).pause(10).purge();
    expected.paced({0x40, 0x05}).byteWaitSilent().close();
    EXPECT_EQ(line.Trace(), expected.str());
    // A negative delay shortens a pause but cannot take it below zero. The total is 7 * 10 + 2000
    // = 2070 for delay 0, 7 * 60 + 2000 = 2420 for 50, and 2000 for -20, where 10 - 20 is cut to
    // 0. The reads themselves are not changed by the delay.
    const int pause10 = std::max(10 + GetParam(), 0);
    // Five paced bytes, the pause after the write end, the byte wait's own pause,
    // and 200 reads of 10 ms.
    EXPECT_EQ(clock.now(), 7 * pause10 + 2000);
}

INSTANTIATE_TEST_SUITE_P(Delays, SilentKeypadTest, ::testing::Values(0, 50, -20));

TEST_F(KeypadProtocolTest, IdentificationWithoutAPortLeavesTheRecordCleared) {
    line.FailOpen("No such file or directory");
    // Set to true beforehand, so the 0 expected below can come only from the exchange itself.
    id.PortOpened = true;
    id.ConnType = 'u';
    protocol.QueryIdentification();
    EXPECT_EQ(Describe(id), "opened=0 conn=\\x00 version='' model='' fw=00 code=0000 layout=0 "
                            "boot=\\x00 hex=0 tag=''");
    // The failed open is the whole trace: no write is tried and no close follows.
    EXPECT_EQ(line.Trace(), "open! COM3");
}

struct IdentificationCase {
    const char* name;
    // Changes the standard keypad for the case, so a case names just the reply that differs and
    // the other fields keep their usual values.
    std::function<void(ScriptedKeypad&)> script;
    const char* record;
};

class IdentificationRepliesTest : public KeypadProtocolTest,
                                  public ::testing::WithParamInterface<IdentificationCase> {};

TEST_P(IdentificationRepliesTest, FillsTheRecordFromWhatCame) {
    GetParam().script(keypad);
    protocol.QueryIdentification();
    EXPECT_EQ(Describe(id), GetParam().record);
    EXPECT_FALSE(port.IsOpen());
    // Every query goes out whatever the replies before it were.
    EXPECT_EQ(keypad.commands.size(), 9u);
}

// The 'L' misses the version read, which leaves the version empty, and is then taken as the first
// byte of the model. That read leaves a blank over, so the firmware byte becomes 0x20, the model
// code 0x41 0x73, and the bootloader letter 0x24, which is '$'. The hexadecimal text now begins
// with 'Y' and gives 0, and its last 'A' opens the version tag.
ScriptedKeypad::Reply LateLastByte() {
    ScriptedKeypad::Reply reply = Text("Tarvo24 v4.10  L");
    reply.delays.assign(15, 0);
    reply.delays.push_back(300); // after the 160 ms read of the version
    return reply;
}

// A reply shorter than its field counts as no reply: five bytes "0012A" give 0 and not 0x12A, and
// fifteen bytes of version give an empty text. The fields after it are still filled, because a
// short reply leaves nothing over on the line.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentificationRepliesTest,
    ::testing::Values(
        IdentificationCase{"FortyEightKeys",
                           [](auto& k) {
                               // The first byte is the high one, so 0x73 0x48 makes 0x7348, which
                               // selects layout 2; the standard 0x7324 selects layout 1.
                               k.replies[0x09] = {{0x73, 0x48}, {}};
                           },
                           "opened=1 conn=u version='Tarvo24 v4.10   ' model='TV-24 Keypad    ' "
                           "fw=41 code=7348 layout=2 boot=Y hex=12A tag='20240611'"},
        IdentificationCase{"ModelCodeBytesSwapped",
                           [](auto& k) {
                               // In the other order the bytes make 0x2473, a code without a
                               // layout. It is still stored, with layout 0.
                               k.replies[0x09] = {{0x24, 0x73}, {}};
                           },
                           "opened=1 conn=u version='Tarvo24 v4.10   ' model='TV-24 Keypad    ' "
                           "fw=41 code=2473 layout=0 boot=Y hex=12A tag='20240611'"},
        IdentificationCase{"ModelCodeOneByteOnly",
                           [](auto& k) {
                               // Half a code is dropped as a whole: the result is 0000 and not
                               // 7300.
                               k.replies[0x09] = {{0x73}, {}};
                           },
                           "opened=1 conn=u version='Tarvo24 v4.10   ' model='TV-24 Keypad    ' "
                           "fw=41 code=0000 layout=0 boot=Y hex=12A tag='20240611'"},
        IdentificationCase{"HexValueOfLetters", [](auto& k) { k.replies[0x0D] = Text("zzzzzz"); },
                           "opened=1 conn=u version='Tarvo24 v4.10   ' model='TV-24 Keypad    ' "
                           "fw=41 code=7324 layout=1 boot=Y hex=0 tag='20240611'"},
        IdentificationCase{"HexValueWithBlanksAndPrefix",
                           [](auto& k) { k.replies[0x0D] = Text(" 0x1F2"); },
                           "opened=1 conn=u version='Tarvo24 v4.10   ' model='TV-24 Keypad    ' "
                           "fw=41 code=7324 layout=1 boot=Y hex=1F2 tag='20240611'"},
        IdentificationCase{"HexValueFiveBytesOnly",
                           [](auto& k) { k.replies[0x0D] = Text("0012A"); },
                           "opened=1 conn=u version='Tarvo24 v4.10   ' model='TV-24 Keypad    ' "
                           "fw=41 code=7324 layout=1 boot=Y hex=0 tag='20240611'"},
        IdentificationCase{"VersionFifteenBytesOnly",
                           [](auto& k) { k.replies[0x06] = Text("Tarvo24 v4.10  "); },
                           "opened=1 conn=u version='' model='TV-24 Keypad    ' "
                           "fw=41 code=7324 layout=1 boot=Y hex=12A tag='20240611'"},
        // The late byte opens the model reply, and every reply after it is read
        // one byte behind: nothing is purged between the queries.
        IdentificationCase{"VersionLastByteLate", [](auto& k) { k.replies[0x06] = LateLastByte(); },
                           "opened=1 conn=u version='' model='LTV-24 Keypad   ' "
                           "fw=20 code=4173 layout=0 boot=$ hex=0 tag='A2024061'"},
        IdentificationCase{"NoFirmwareByte", [](auto& k) { k.replies.erase(0x08); },
                           "opened=1 conn=u version='Tarvo24 v4.10   ' model='TV-24 Keypad    ' "
                           "fw=00 code=7324 layout=1 boot=Y hex=12A tag='20240611'"},
        IdentificationCase{"NoBootloaderLetter", [](auto& k) { k.replies.erase(0x0C); },
                           "opened=1 conn=u version='Tarvo24 v4.10   ' model='TV-24 Keypad    ' "
                           "fw=41 code=7324 layout=1 boot=\\x00 hex=12A tag='20240611'"},
        IdentificationCase{"VersionTagSevenBytes",
                           [](auto& k) { k.replies[0x03] = Text("2024061"); },
                           "opened=1 conn=u version='Tarvo24 v4.10   ' model='TV-24 Keypad    ' "
                           "fw=41 code=7324 layout=1 boot=Y hex=12A tag=''"},
        IdentificationCase{"DefaultConnectionLetter",
                           [](auto& k) {
                               k.replies[0x05] = {{'D'}, {}};
                           },
                           "opened=1 conn=D version='Tarvo24 v4.10   ' model='TV-24 Keypad    ' "
                           "fw=41 code=7324 layout=1 boot=Y hex=12A tag='20240611'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeypadProtocolTest, TextRepliesAreKeptByteForByte) {
    // Sixteen bytes, with a zero and a byte above 0x7F among them, so neither a string copy nor a
    // filter for printable characters would pass.
    keypad.replies[0x06] = {
        {'A', 'B', 0, 'C', 0xE9, 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'}, {}};
    protocol.QueryIdentification();
    // Seventeen bytes are compared: the sixteen of the reply and the zero that ends the text. In
    // the literal the escape \xE9 ends where it should because 'x' is not a hexadecimal digit.
    EXPECT_EQ(0, std::memcmp(id.VersionText, "AB\0C\xE9xxxxxxxxxxx", 17));
}

struct HexCase {
    const char* text; // six bytes
    std::uint32_t value;
};

class HexValueTest : public ::testing::TestWithParam<HexCase> {};

// Leading blanks and tabs are skipped, a 0x or 0X prefix is optional, and the number ends at the
// first character that is no hexadecimal digit, so "7g1234" gives 7. Without any digit the value
// is 0. A minus sign also gives 0, whereas strtoul alone would accept it and return a wrapped
// number.
TEST_P(HexValueTest, ReadsTheLeadingHexadecimalNumber) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(GetParam().text);
    EXPECT_EQ(KeypadProtocol::ParseHexValue(bytes, 6), GetParam().value) << GetParam().text;
}

// The text with a zero inside is written as two literals, since "\0345" in one piece would be read
// as the octal escape \034 followed by '5'.
INSTANTIATE_TEST_SUITE_P(Texts, HexValueTest,
                         ::testing::Values(HexCase{"00012A", 0x12A}, HexCase{"zzzzzz", 0},
                                           HexCase{"  12ab", 0x12AB}, HexCase{"\t\t0x1A", 0x1A},
                                           HexCase{"0x1F2E", 0x1F2E}, HexCase{"0X00ff", 0xFF},
                                           HexCase{"FFFFFF", 0xFFFFFF}, HexCase{"12 34 ", 0x12},
                                           HexCase{"0xzzzz", 0}, HexCase{"0x    ", 0},
                                           HexCase{"12\0"
                                                   "345",
                                                   0x12},
                                           HexCase{"      ", 0}, HexCase{"-12345", 0},
                                           HexCase{"    0x", 0}, HexCase{"7g1234", 0x7}));

// ------------------------------------------------------------------------ erase

struct EraseCase {
    const char* name;
    // Without a value the keypad stays silent after the erase command.
    std::optional<std::uint8_t> answer;
    std::int64_t answerDelay; // after the erase command
    int downloadDelay;
    int result;
    // Adds the part of the trace that depends on the answer, from the first read to the close.
    std::function<void(WireTrace&)> afterCommands;
};

class EraseTest : public KeypadProtocolTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(EraseTest, ResultAndRebootFollowTheAnswer) {
    const EraseCase& c = GetParam();
    settings.DownloadDelay = c.downloadDelay;
    keypad.eraseAnswer = c.answer;
    keypad.eraseDelayMs = c.answerDelay;

    EXPECT_EQ(protocol.EraseUserMemory(), c.result);

    // Both commands go out here as whole writes, not byte by byte with pauses as in the
    // identification. The wait of 200 after the erase command comes before the first look for an
    // answer.
    WireTrace expected(c.downloadDelay);
    expected.open()
        .purge()
        .write({0x40, 0x45, 0x00})
        .pause(200)
        .write({0x40, 0x16, 0x01})
        .pause(200);
    c.afterCommands(expected);
    EXPECT_EQ(line.Trace(), expected.str());
    EXPECT_FALSE(port.IsOpen());
}

// The reboot command follows an answer of either kind, 0x15 as well as 0x16; just the result
// differs. When no answer comes, no reboot is sent.
void AnsweredAtFirstRead(WireTrace& t) {
    t.read(1, 1).write({0x40, 0x04}).pause(200).close();
}

// Counted from the erase command, with reads of 10 ms, the first read covers 200 to 210, the
// second 210 to 220, and after a pause of 30 the third covers 250 to 260. So an answer at 215 is
// found by the second read, one at 250 by the third, and one at 261 by none.
INSTANTIATE_TEST_SUITE_P(
    Answers, EraseTest,
    ::testing::Values(
        EraseCase{"Confirmed", 0x16, 0, 0, kExchangeDone, AnsweredAtFirstRead},
        EraseCase{"OtherByte", 0x15, 0, 0, kEraseOtherAnswer, AnsweredAtFirstRead},
        EraseCase{"NoAnswer", std::nullopt, 0, 0, kEraseNoAnswer,
                  [](WireTrace& t) { t.read(1, 0, 2).pause(30).read(1, 0).close(); }},
        EraseCase{"AnswerAtSecondRead", 0x16, 215, 0, kExchangeDone,
                  [](WireTrace& t) {
                      t.read(1, 0).read(1, 1).write({0x40, 0x04}).pause(200).close();
                  }},
        EraseCase{"AnswerAtThirdRead", 0x16, 250, 0, kExchangeDone,
                  [](WireTrace& t) {
                      t.read(1, 0, 2).pause(30).read(1, 1).write({0x40, 0x04}).pause(200).close();
                  }},
        EraseCase{"AnswerTooLate", 0x16, 261, 0, kEraseNoAnswer,
                  [](WireTrace& t) { t.read(1, 0, 2).pause(30).read(1, 0).close(); }},
        EraseCase{"ConfirmedWithDelay30", 0x16, 0, 30, kExchangeDone, AnsweredAtFirstRead}),
    [](const auto& info) { return std::string(info.param.name); });

// -------------------------------------------------------------------- user data

// What the wire shows for a download of the first `count` bytes, each echoed.
WireTrace DownloadStart(int delay, int startReplyBytes = 0) {
    // Holds the opening part alone, up to the point where the first data byte may go out; callers
    // append the bytes and the ending. startReplyBytes is what the 64-byte read gets as the answer
    // to the start command.
    WireTrace t(delay);
    t.open().purge().paced({0x40, 0x45, 0x01}).pause(100).read(64, startReplyBytes).flush().purge();
    return t;
}

TEST_F(KeypadProtocolTest, DownloadSendsEveryByteAfterTheEchoOfTheOneBefore) {
    for (int delay : {0, 30}) {
        settings.DownloadDelay = delay;
        FillImage(40);
        // The length must match the image. Its tenth byte is 9 * 7 + 1 = 64, or 0x40, the same
        // value a command begins with, so data cannot be told from commands by value.
        keypad.imageLength = 40;
        keypad.commands.clear();
        line.ClearTrace();
        steps = 0;

        EXPECT_EQ(protocol.WriteUserData(), kExchangeDone);

        WireTrace expected = DownloadStart(delay);
        for (int i = 0; i < 40; ++i)
            expected.write({ImageByte(i)}).pause(10).read(1, 1).note("step").note("repaint");
        // The closing order is write end, then reboot, with a pause before each and a long one
        // before the port closes.
        expected.pause(100).paced({0x40, 0x45, 0x00}).pause(100).paced({0x40, 0x04}).pause(1000);
        expected.close();
        EXPECT_EQ(line.Trace(), expected.str()) << "delay " << delay;
        EXPECT_EQ(steps, 40);
        EXPECT_TRUE(log.empty());
        // The keypad's image is not cleared between the rounds, so this also shows that a new
        // write start begins a new image.
        EXPECT_EQ(keypad.image, Bytes(image.bytes.begin(), image.bytes.begin() + 40));
        EXPECT_EQ(keypad.commands,
                  (std::vector<Bytes>{{0x40, 0x45, 0x01}, {0x40, 0x45, 0x00}, {0x40, 0x04}}));
        EXPECT_FALSE(port.IsOpen());
    }
}

TEST_F(KeypadProtocolTest, DownloadOfAnEmptyImageStillFramesAndReboots) {
    keypad.imageLength = 0;
    EXPECT_EQ(protocol.WriteUserData(), kExchangeDone);
    // With no data the start and the ending follow each other directly, and no step is reported.
    WireTrace expected = DownloadStart(0);
    expected.pause(100).paced({0x40, 0x45, 0x00}).pause(100).paced({0x40, 0x04}).pause(1000);
    EXPECT_EQ(line.Trace(), expected.close().str());
    EXPECT_EQ(steps, 0);
}

TEST_F(KeypadProtocolTest, DownloadDiscardsTheAnswerToTheStartCommand) {
    FillImage(2);
    keypad.imageLength = 2;
    // These three bytes have to be gone before the data starts. Left on the line, 'O' would be
    // taken for the echo of the first byte, which is 1, and the download would end with a wrong
    // echo.
    keypad.writeStartReply = Text("OK!");
    EXPECT_EQ(protocol.WriteUserData(), kExchangeDone);
    WireTrace expected = DownloadStart(0, 3);
    for (int i = 0; i < 2; ++i)
        expected.write({ImageByte(i)}).pause(10).read(1, 1).note("step").note("repaint");
    expected.pause(100).paced({0x40, 0x45, 0x00}).pause(100).paced({0x40, 0x04}).pause(1000);
    EXPECT_EQ(line.Trace(), expected.close().str());
}

TEST_F(KeypadProtocolTest, DownloadWaitsUpToTheThirdReadForAnEcho) {
    FillImage(3);
    keypad.imageLength = 3;
    // The reads after a byte cover 10 to 20 ms and 20 to 30 ms, then a pause runs to 60. An echo
    // at 45 arrives during that pause and is picked up by the third read.
    keypad.echoDelayMs = 45;
    EXPECT_EQ(protocol.WriteUserData(), kExchangeDone);
    WireTrace expected = DownloadStart(0);
    for (int i = 0; i < 3; ++i) {
        expected.write({ImageByte(i)}).pause(10).read(1, 0, 2).pause(30).read(1, 1);
        expected.note("step").note("repaint");
    }
    expected.pause(100).paced({0x40, 0x45, 0x00}).pause(100).paced({0x40, 0x04}).pause(1000);
    EXPECT_EQ(line.Trace(), expected.close().str());
}

struct EchoFaultCase {
    const char* name;
    std::optional<std::uint8_t> echo; // what comes back for byte 37
    int result;
    std::vector<std::string> log;
    std::function<void(WireTrace&)> afterByte37;
};

class EchoFaultTest : public KeypadProtocolTest,
                      public ::testing::WithParamInterface<EchoFaultCase> {};

TEST_P(EchoFaultTest, DownloadStopsAtTheFaultyByte) {
    FillImage(40);
    keypad.imageLength = 40;
    // The index counts from zero, so 36 is byte 37. Its value is 36 * 7 + 1 = 253, or 0xFD, which
    // makes 0xFF a wrong echo.
    keypad.echoFaults[36] = GetParam().echo;

    EXPECT_EQ(protocol.WriteUserData(), GetParam().result);

    // A step is reported after a correct echo, so there are 36 of them although the keypad has
    // received 37 bytes.
    EXPECT_EQ(steps, 36);
    EXPECT_EQ(log, GetParam().log);
    EXPECT_EQ(keypad.image.size(), 37u);
    const std::vector<Bytes> startOnly = {{0x40, 0x45, 0x01}}; // no write end, no reboot
    EXPECT_EQ(keypad.commands, startOnly);
    WireTrace expected = DownloadStart(0);
    for (int i = 0; i < 36; ++i)
        expected.write({ImageByte(i)}).pause(10).read(1, 1).note("step").note("repaint");
    expected.write({ImageByte(36)}).pause(10);
    GetParam().afterByte37(expected);
    EXPECT_EQ(line.Trace(), expected.str());
    EXPECT_FALSE(port.IsOpen());
}

// A wrong echo ends the download at once, with a result and no message. A missing one is given all
// three reads first and is then logged.
INSTANTIATE_TEST_SUITE_P(
    Faults, EchoFaultTest,
    ::testing::Values(
        EchoFaultCase{
            "WrongEcho", 0xFF, kWriteWrongEcho, {}, [](WireTrace& t) { t.read(1, 1).close(); }},
        EchoFaultCase{"MissingEcho",
                      std::nullopt,
                      kWriteNoEcho,
                      {"NV WRITE FAILURE"},
                      [](WireTrace& t) {
                          t.read(1, 0, 2).pause(30).read(1, 0);
                          // The message is logged while the port is still open.
                          t.note("log NV WRITE FAILURE").close();
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------- stops

// The keypad has received this command.
bool Heard(const ScriptedKeypad& keypad, const Bytes& command) {
    // Compares whole commands, so one with other parameters, such as 0x45 0x01 in place of 0x45
    // 0x00, does not count.
    return std::find(keypad.commands.begin(), keypad.commands.end(), command) !=
           keypad.commands.end();
}

struct DownloadStopCase {
    const char* name;
    // When the stop comes, asked of the keypad's state.
    std::function<bool(const ScriptedKeypad&)> stopped;
    std::optional<std::uint8_t> echoOfByte37; // nullopt: none comes
    std::size_t bytesReceived;
    // False when the stop is seen before the port is opened; then the trace must be empty.
    bool opened;
};

class DownloadStopTest : public KeypadProtocolTest,
                         public ::testing::WithParamInterface<DownloadStopCase> {};

// A stopped download sends nothing more (no further byte, no write end, no
// reboot) and blames nothing on the keypad, even when the last echo is missing.
TEST_P(DownloadStopTest, EndsWithoutAKeypadFault) {
    const DownloadStopCase& c = GetParam();
    FillImage(40);
    keypad.imageLength = 40;
    keypad.echoFaults[36] = c.echoOfByte37;
    // The stop depends on what the keypad has received and not on how many times the protocol
    // asks, so the cases hold even if the questions are placed differently.
    stop = [this, &c] { return c.stopped(keypad); };

    EXPECT_EQ(protocol.WriteUserData(), kExchangeStopped);
    // log.front() is evaluated only if the check fails, which means that the log has an entry to
    // show.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(keypad.image.size(), c.bytesReceived);
    EXPECT_EQ(keypad.commands.size(), c.opened ? 1u : 0u) << "the write start only";
    EXPECT_EQ(line.Trace().empty(), !c.opened);
    EXPECT_FALSE(port.IsOpen());
}

// In the first two cases the 0x00 set for byte 37 is never reached. If the download ran on past
// the stop, it would meet that wrong echo and return another result.
INSTANTIATE_TEST_SUITE_P(
    Stops, DownloadStopTest,
    ::testing::Values(DownloadStopCase{"BeforeTheStart", [](const ScriptedKeypad&) { return true; },
                                       0x00, 0, false},
                      DownloadStopCase{"BetweenTwoBytes",
                                       [](const ScriptedKeypad& k) { return k.image.size() >= 10; },
                                       0x00, 10, true},
                      // The stop came while the echo of byte 37 was awaited, and it never came.
                      DownloadStopCase{"WhileAnEchoIsMissing",
                                       [](const ScriptedKeypad& k) { return k.image.size() >= 37; },
                                       std::nullopt, 37, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct EraseStopCase {
    const char* name;
    std::function<bool(const ScriptedKeypad&)> stopped;
    std::optional<std::uint8_t> answer;
    int result;
    // Tells apart the stops that surely left the memory alone from those after which it may have
    // been erased.
    bool eraseSent;
};

class EraseStopTest : public KeypadProtocolTest,
                      public ::testing::WithParamInterface<EraseStopCase> {};

// An answer that came decides, a stop notwithstanding; without one, a stop
// after the erase command leaves the outcome unknown, and one before it means
// nothing was erased.
TEST_P(EraseStopTest, TheAnswerOrItsAbsenceDecides) {
    const EraseStopCase& c = GetParam();
    keypad.eraseAnswer = c.answer;
    // Once true, the condition stays true, because the keypad keeps the commands it has heard. The
    // stop is therefore still pending while the answer is awaited.
    stop = [this, &c] { return c.stopped(keypad); };

    EXPECT_EQ(protocol.EraseUserMemory(), c.result);
    EXPECT_EQ(Heard(keypad, {0x40, 0x16, 0x01}), c.eraseSent);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(port.IsOpen());
}

bool EraseSent(const ScriptedKeypad& keypad) {
    return Heard(keypad, {0x40, 0x16, 0x01});
}

INSTANTIATE_TEST_SUITE_P(
    Stops, EraseStopTest,
    ::testing::Values(
        EraseStopCase{"BeforeTheStart", [](const ScriptedKeypad&) { return true; }, 0x16,
                      kExchangeStopped, false},
        EraseStopCase{"BeforeTheEraseCommand",
                      [](const ScriptedKeypad& k) {
                          // True as soon as the first command has arrived, so the stop falls into
                          // the wait before the erase command, which must then not go out.
                          return Heard(k, {0x40, 0x45, 0x00});
                      },
                      0x16, kExchangeStopped, false},
        EraseStopCase{"AfterItAndAnswered", EraseSent, 0x16, kExchangeDone, true},
        EraseStopCase{"AfterItAndOtherAnswer", EraseSent, 0x15, kEraseOtherAnswer, true},
        EraseStopCase{"AfterItAndNoAnswer", EraseSent, std::nullopt, kEraseStopped, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --------------------------------------------------------- bootloader and reboot

TEST_F(KeypadProtocolTest, SwitchToBootloaderSendsTheGuardedCommand) {
    EXPECT_EQ(protocol.SwitchToBootloader(), kExchangeDone);
    WireTrace expected;
    // The message and the repaint come after the port is open and before the command is sent, so
    // the user sees the notice first, and sees none if the open fails.
    expected.open().purge().note("log \r\n...Switching to bootloader.").note("repaint");
    expected.paced({0x40, 0x0B, 'T', 'V'}).pause(100).close();
    EXPECT_EQ(line.Trace(), expected.str());
    EXPECT_EQ(log, std::vector<std::string>{"\r\n...Switching to bootloader."});
    // Uses the constants where the trace above has the letters 'T' and 'V'. The two checks
    // together tie the guard bytes to those values.
    const Bytes command = {0x40, 0x0B, kBootloaderEntryGuard[0], kBootloaderEntryGuard[1]};
    EXPECT_EQ(keypad.commands, std::vector<Bytes>{command});
}

TEST_F(KeypadProtocolTest, RebootSendsTheCommandAndWaitsASecond) {
    settings.DownloadDelay = 30;
    EXPECT_EQ(protocol.RebootKeypad(), kExchangeDone);
    EXPECT_EQ(line.Trace(),
              WireTrace(30).open().purge().paced({0x40, 0x04}).pause(1000).close().str());
    EXPECT_EQ(keypad.reboots, 1);
}

// ------------------------------------------------------------ port not opened

struct ExchangeCase {
    const char* name;
    // Takes the record as well, because the identification reports its outcome there and not
    // through a return value.
    std::function<int(KeypadProtocol&, KeypadIdentification&)> run;
};

class PortNotOpenedTest
    : public KeypadProtocolTest,
      public ::testing::WithParamInterface<std::tuple<ExchangeCase, bool /*already open*/>> {};

TEST_P(PortNotOpenedTest, ExchangeSendsNothing) {
    // Both ways of not getting the port are run for each exchange: the device refuses to open, or
    // the port is already held by someone else's open.
    const auto& [exchange, alreadyOpen] = GetParam();
    // Gives the download something to send, so the lack of writes cannot be put down to an empty
    // image.
    FillImage(5);
    if (alreadyOpen)
        ASSERT_EQ(port.OpenPort(9600), kPortOpened);
    else
        line.FailOpen("Permission denied");
    // Drops the trace of the test's own open. What is left comes from the exchange, and for a port
    // already open that is nothing, not even an attempt on the device.
    line.ClearTrace();

    EXPECT_EQ(exchange.run(protocol, id), kExchangePortNotOpened);

    EXPECT_EQ(line.Trace(), alreadyOpen ? "" : "open! COM3");
    EXPECT_TRUE(line.Writes().empty());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(port.IsOpen(), alreadyOpen); // a port that was open stays open
}

INSTANTIATE_TEST_SUITE_P(
    Exchanges, PortNotOpenedTest,
    ::testing::Combine(
        ::testing::Values(
            ExchangeCase{"Identification",
                         [](KeypadProtocol& p, KeypadIdentification& id) {
                             // Starts from true, so that false afterwards shows that the call
                             // cleared it. The flag is then turned into the result code the other
                             // exchanges return.
                             id.PortOpened = true;
                             p.QueryIdentification();
                             return id.PortOpened ? kExchangeDone : kExchangePortNotOpened;
                         }},
            ExchangeCase{"Erase", [](KeypadProtocol& p, auto&) { return p.EraseUserMemory(); }},
            ExchangeCase{"Download", [](KeypadProtocol& p, auto&) { return p.WriteUserData(); }},
            ExchangeCase{"Bootloader",
                         [](KeypadProtocol& p, auto&) { return p.SwitchToBootloader(); }},
            ExchangeCase{"Reboot", [](KeypadProtocol& p, auto&) { return p.RebootKeypad(); }}),
        ::testing::Bool()),
    [](const auto& info) {
        // Joins both parameters into names such as EraseAlreadyOpen and EraseOpenFails; GoogleTest
        // needs the names in a suite to be unique.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "AlreadyOpen" : "OpenFails");
    });

} // namespace
} // namespace tarvo
