/*
 * Drives SerialPort against an in-memory line on virtual time, so timeouts of seconds run at once
 * and can be compared to the millisecond. The fixture joins a clock, a scripted line, a settings
 * record and the port under test. A test scripts the line with queued bytes, a failing open or a
 * list of ports, calls the port, then compares its result, the clock and the trace of line events
 * with expected values, often built by WireTrace. Opening purges the line, so bytes meant for a
 * read are queued after OpenPort.
 */
#include "loader/serial/SerialPort.h"
#include "loader/serial/testing/SerialDeviceMemory.h"
#include "tests/loader/serial/WireTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo {
namespace {

using test::WireTrace;

class SerialPortTest : public ::testing::Test {
  protected:
    // Declaration order matters: line is built on clock, and port on settings and line. The port
    // works on this very settings record, so a test can change a field after construction and see
    // it take effect.
    VirtualClock clock;
    SerialDeviceMemory line{clock};
    PortSettings settings{3, 9600, 8, kOneStopBit, kParityNone, 0};
    SerialPort port{settings, line.TracingClock(), line.Factory()};
};

TEST(SerialPortNameTest, SwitchesToTheDevicePathFormFromTen) {
    EXPECT_EQ(SerialPort::PortName(1), "COM1");
    EXPECT_EQ(SerialPort::PortName(9), "COM9");
    EXPECT_EQ(SerialPort::PortName(10), "\\\\.\\COM10");
    EXPECT_EQ(SerialPort::PortName(16), "\\\\.\\COM16");
}

TEST_F(SerialPortTest, OpensThePortOfTheRecordAndPurgesIt) {
    // 9 and 10 lie on both sides of the change in name form. Clearing the trace in each round
    // keeps the events of the first port out of the second comparison.
    for (int number : {9, 10}) {
        settings.ComPort = number;
        line.ClearTrace();
        ASSERT_EQ(port.OpenPort(9600), kPortOpened);
        port.ClosePort();
        EXPECT_EQ(line.Trace(),
                  WireTrace().open(SerialPort::PortName(number)).purge().close().str());
    }
}

TEST_F(SerialPortTest, BytesSentBeforeTheOpenAreGone) {
    const std::uint8_t stale[] = {1, 2, 3};
    line.QueueBytes(stale);
    ASSERT_EQ(port.OpenPort(9600), kPortOpened);
    std::uint8_t buffer[4];
    EXPECT_EQ(port.ReadBytes(buffer, 4), 0);
}

TEST_F(SerialPortTest, SecondOpenIsRefusedAndLeavesThePortOpen) {
    ASSERT_EQ(port.OpenPort(9600), kPortOpened);
    EXPECT_EQ(port.OpenPort(9600), kPortAlreadyOpen);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(line.OpenCount(), 1);
    EXPECT_EQ(line.Trace(), "open COM3, purge");

    port.ClosePort();
    EXPECT_FALSE(line.IsOpen());
    EXPECT_EQ(port.OpenPort(9600), kPortOpened);
}

TEST_F(SerialPortTest, FailedOpenKeepsTheSystemReason) {
    line.FailOpen("Permission denied");
    EXPECT_EQ(port.OpenPort(9600), kPortOpenFailed);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.LastOpenError(), "Permission denied");

    // An empty reason lifts the failure. The open that then succeeds must also wipe the earlier
    // "Permission denied".
    line.FailOpen("");
    EXPECT_EQ(port.OpenPort(9600), kPortOpened);
    EXPECT_EQ(port.LastOpenError(), "");
}

TEST_F(SerialPortTest, AbsentPortNeitherOpensNorProbes) {
    line.SetPorts({"COM1"});
    EXPECT_EQ(port.OpenPort(9600), kPortOpenFailed);
    EXPECT_EQ(port.LastOpenError(), "No such file or directory");
    EXPECT_FALSE(port.ProbePort(3));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(port.ProbePort(1));
}

TEST_F(SerialPortTest, ProbeLeavesNoPortOpenAndSendsNothing) {
    EXPECT_TRUE(port.ProbePort(10));
    // COM4 is now there but is no character device, so the probe reaches the line and still
    // answers false.
    line.SetCharacterDevice(false);
    EXPECT_FALSE(port.ProbePort(4));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(line.Trace(), "probe \\\\.\\COM10, probe COM4");
    EXPECT_TRUE(line.Writes().empty());
}

TEST_F(SerialPortTest, ProbeRefusedWhileAPortIsOpen) {
    ASSERT_EQ(port.OpenPort(9600), kPortOpened);
    EXPECT_FALSE(port.ProbePort(3));
    EXPECT_TRUE(port.IsOpen());
}

// One pause: slept is ms plus downloadDelay, held at zero. With -50 and 10 the sum is -40, so the
// sleep is 0; with -50 and 100 it is 50. The clock notes a sleep of 0 too, so the list has one
// entry in every case.
struct PauseCase {
    int downloadDelay;
    int ms;
    std::int64_t slept;
};

class SerialPauseTest : public SerialPortTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(SerialPauseTest, AddsTheDownloadDelayButNeverGoesBelowZero) {
    settings.DownloadDelay = GetParam().downloadDelay;
    port.SerialPause(GetParam().ms);
    EXPECT_EQ(clock.sleeps(), std::vector<std::int64_t>{GetParam().slept});
    EXPECT_EQ(clock.now(), GetParam().slept);
}

INSTANTIATE_TEST_SUITE_P(Delays, SerialPauseTest,
                         ::testing::Values(PauseCase{0, 10, 10}, PauseCase{50, 10, 60},
                                           PauseCase{30, 1000, 1030}, PauseCase{-5, 10, 5},
                                           PauseCase{-50, 10, 0}, PauseCase{-50, 100, 50}));

// The pause after a byte is 10 + 50 = 60 ms and writing takes no virtual time, so the bytes leave
// at 0, 60 and 120. The last byte is followed by a pause as well, which ends the call at 180.
TEST_F(SerialPortTest, PacedWriteSendsEachByteAloneWithAPauseAfterIt) {
    settings.DownloadDelay = 50;
    ASSERT_EQ(port.OpenPort(9600), kPortOpened);
    line.ClearTrace();
    const std::uint8_t bytes[] = {0x01, 0x02, 0x03};
    port.WritePaced(bytes, 3);

    EXPECT_EQ(line.Trace(), WireTrace(50).paced({0x01, 0x02, 0x03}).str());
    ASSERT_EQ(line.Writes().size(), 3u);
    EXPECT_EQ(line.Writes()[0].at, 0);
    EXPECT_EQ(line.Writes()[1].at, 60);
    EXPECT_EQ(line.Writes()[2].at, 120);
    EXPECT_EQ(clock.now(), 180);
}

TEST_F(SerialPortTest, UnpacedWriteIsOneCallWithoutPause) {
    ASSERT_EQ(port.OpenPort(9600), kPortOpened);
    line.ClearTrace();
    const std::uint8_t bytes[] = {0x40, 0x45, 0x00};
    port.WriteBytes(bytes, 3);
    EXPECT_EQ(line.Trace(), "w 40 45 00");
    EXPECT_EQ(clock.now(), 0);
}

TEST_F(SerialPortTest, NothingReachesTheLineWithoutAnOpenPort) {
    const std::uint8_t bytes[] = {0x40, 0x04};
    port.WriteBytes(bytes, 2);
    port.PurgePort();
    port.FlushPort();
    std::uint8_t buffer[2];
    EXPECT_EQ(port.ReadBytes(buffer, 2), 0);
    EXPECT_EQ(line.Trace(), "");
}

// The download delay lengthens the one pause before the reads, not the reads: 10 + 0 + 2000 = 2010
// ms, or 2060 ms with a delay of 50. The caller's byte must keep its 0xEE when nothing came.
TEST_F(SerialPortTest, ByteWaitOnASilentLineGivesUpAfterTwoHundredReads) {
    for (int delay : {0, 50}) {
        settings.DownloadDelay = delay;
        ASSERT_EQ(port.OpenPort(9600), kPortOpened);
        line.ClearTrace();
        const std::int64_t start = clock.now();
        std::uint8_t byte = 0xEE;
        EXPECT_FALSE(port.ReadByteWait(byte));
        EXPECT_EQ(byte, 0xEE);
        EXPECT_EQ(clock.now() - start, 10 + delay + 200 * 10);
        EXPECT_EQ(line.Trace(), WireTrace(delay).byteWaitSilent().str());
        port.ClosePort();
    }
}

TEST_F(SerialPortTest, ByteWaitReturnsAByteArrivingDuringThe150thRead) {
    ASSERT_EQ(port.OpenPort(9600), kPortOpened);
    line.ClearTrace();
    // The pause ends at 10 and 149 silent reads of 10 ms end at 1500, so 1505 falls in the middle
    // of the 150th read, which must return at that moment and not at 1510.
    const std::int64_t arrival = 10 + 149 * 10 + 5;
    line.QueueByte(0x5A, arrival);
    std::uint8_t byte = 0;
    EXPECT_TRUE(port.ReadByteWait(byte));
    EXPECT_EQ(byte, 0x5A);
    EXPECT_EQ(clock.now(), arrival);
    EXPECT_EQ(line.Trace(), WireTrace().pause(10).read(1, 0, 149).read(1, 1).str());
}

// One read with two limits: 10 ms per byte asked for the whole call, and 100 ms of silence after a
// byte. Twelve bytes at 0 end at 100 by the gap. Spread to 110 they end at 160 by the total,
// before the gap would at 210. With no byte at all the gap does not count, so 16 asked wait the
// full 160. A byte at exactly 160 is still taken.
struct ReadCase {
    const char* name;
    int asked;
    std::vector<std::int64_t> arrivals; // ms after the read starts
    int got;
    std::int64_t elapsed;
};

class ReadTimeoutTest : public SerialPortTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTimeoutTest, ReturnsWhatArrivedWithinTheTimeouts) {
    const ReadCase& c = GetParam();
    ASSERT_EQ(port.OpenPort(9600), kPortOpened);
    // Opening takes no virtual time, so arrivals count from 0. Values 1, 2, 3 and so on show that
    // the bytes come back in order.
    for (std::size_t i = 0; i < c.arrivals.size(); ++i)
        line.QueueByte(static_cast<std::uint8_t>(i + 1), c.arrivals[i]);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(c.asked));
    EXPECT_EQ(port.ReadBytes(buffer.data(), c.asked), c.got);
    EXPECT_EQ(clock.now(), c.elapsed);
    for (int i = 0; i < c.got; ++i)
        EXPECT_EQ(buffer[static_cast<std::size_t>(i)], i + 1);
}

std::vector<std::int64_t> Every(int count, std::int64_t step) {
    std::vector<std::int64_t> times;
    for (int i = 0; i < count; ++i)
        times.push_back(i * step);
    return times;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTimeoutTest,
    ::testing::Values(ReadCase{"AllAtOnce", 16, Every(16, 0), 16, 0},
                      ReadCase{"TwelveAtOnceThenTheGapEndsIt", 16, Every(12, 0), 12, 100},
                      ReadCase{"TwelveSpreadThenTheTotalEndsIt", 16, Every(12, 10), 12, 160},
                      ReadCase{"NothingForSixteen", 16, {}, 0, 160},
                      ReadCase{"NothingForSixtyFour", 64, {}, 0, 640},
                      ReadCase{"NothingForOne", 1, {}, 0, 10},
                      ReadCase{"OneByteAtTheTotalLimit", 16, {160}, 1, 160},
                      ReadCase{"OneByteJustTooLate", 16, {161}, 0, 160},
                      ReadCase{"SecondByteAfterTheGap", 16, {0, 120}, 1, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialPortTest, DestructorClosesAnOpenPort) {
    {
        // The inner scope ends with the port still open, so the destructor alone has to close the
        // line.
        SerialPort other{settings, clock, line.Factory()};
        ASSERT_EQ(other.OpenPort(9600), kPortOpened);
    }
    EXPECT_FALSE(line.IsOpen());
}

} // namespace
} // namespace tarvo
