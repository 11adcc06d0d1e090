#include "loader/serial/SerialDevicePosix.h"
#include "loader/serial/SerialPort.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <stdlib.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// Generous bound for the keypad side to see bytes that are already on their way.
constexpr int kArrivalMs = 2000;

fs::path TestFolder(const char* kind) {
    return fs::temp_directory_path() /
           ("tarvo-" + std::string(kind) + "-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// A pseudo-terminal whose slave end is COM3 (and COM10) through links in a
// settings folder; the test plays the keypad on the master end.
class PtyTest : public ::testing::Test {
  protected:
    PtyTest() {
        fs::remove_all(root);
        fs::create_directories(root / "ports");
        fs::create_directories(root / "dev");
    }
    ~PtyTest() override {
        port.ClosePort();
        if (master >= 0)
            ::close(master);
        fs::remove_all(root);
    }
    void SetUp() override {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        char name[128];
        ASSERT_EQ(::ptsname_r(master, name, sizeof name), 0);
        slaveName = name;
        Link(3, slaveName);
        Link(10, slaveName);
    }

    void Link(int number, const fs::path& target) {
        fs::create_symlink(target, root / "ports" / ("COM" + std::to_string(number)));
    }
    void KeypadSends(const std::string& bytes) {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    std::string KeypadReceives(std::size_t count) {
        std::string got;
        while (got.size() < count) {
            pollfd pfd{master, POLLIN, 0};
            if (::poll(&pfd, 1, kArrivalMs) <= 0)
                break;
            char buffer[64];
            const ssize_t r = ::read(master, buffer, std::min(sizeof buffer, count - got.size()));
            if (r <= 0)
                break;
            got.append(buffer, static_cast<std::size_t>(r));
        }
        return got;
    }
    std::string Read(int n) {
        std::string buffer(static_cast<std::size_t>(n), '\0');
        const int got = port.ReadBytes(reinterpret_cast<std::uint8_t*>(buffer.data()), n);
        buffer.resize(static_cast<std::size_t>(got));
        return buffer;
    }
    SerialDeviceFactory Factory(std::string sysDevChar = "/sys/dev/char") {
        return MakePosixDeviceFactory(
            clock, root.string(),
            {(root / "dev").string(), (root / "sys").string(), std::move(sysDevChar)});
    }

    fs::path root = TestFolder("pty");
    int master = -1;
    std::string slaveName;
    RealClock clock;
    PortSettings settings{3, 9600, 8, kOneStopBit, kParityNone, 0};
    SerialPort port{settings, clock, Factory()};
};

TEST_F(PtyTest, BytesPassBothWays) {
    ASSERT_EQ(port.OpenPort(9600), kPortOpened) << port.LastOpenError();
    const std::uint8_t command[] = {0x40, 0x45, 0x00};
    port.WriteBytes(command, 3);
    port.WritePaced(command, 2);
    port.FlushPort();
    EXPECT_EQ(KeypadReceives(5), std::string("\x40\x45\x00\x40\x45", 5));

    KeypadSends("hello");
    EXPECT_EQ(Read(16), "hello"); // fewer than asked: the time-outs end the read
    EXPECT_EQ(Read(4), "");       // a silent line
}

TEST_F(PtyTest, RawBytesAreNotTranslated) {
    ASSERT_EQ(port.OpenPort(9600), kPortOpened);
    const std::string all = std::string("\x00\x03\x04\x0A\x0D\x11\x13\x1A\x7F\xFF", 10);
    KeypadSends(all);
    EXPECT_EQ(Read(10), all);
    port.WriteBytes(reinterpret_cast<const std::uint8_t*>(all.data()), 10);
    EXPECT_EQ(KeypadReceives(10), all);
}

TEST_F(PtyTest, EchoingKeypadAnswersEveryByte) {
    ASSERT_EQ(port.OpenPort(9600), kPortOpened);
    std::thread keypad([this] {
        for (int i = 0; i < 20; ++i) {
            const std::string byte = KeypadReceives(1);
            if (byte.empty())
                return;
            KeypadSends(byte);
        }
    });
    std::string echoes;
    for (int i = 0; i < 20; ++i) {
        const std::uint8_t byte = static_cast<std::uint8_t>(0x30 + i);
        port.WriteBytes(&byte, 1);
        std::uint8_t echo = 0;
        if (port.ReadByteWait(echo))
            echoes += static_cast<char>(echo);
    }
    keypad.join();
    EXPECT_EQ(echoes, "0123456789:;<=>?@ABC");
}

TEST_F(PtyTest, BytesSentBeforeTheOpenAreGone) {
    // Hold the line open in line mode so the bytes wait in its input buffer.
    const int early = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(early, 0);
    KeypadSends("stale\n");
    pollfd pfd{early, POLLIN, 0};
    ASSERT_EQ(::poll(&pfd, 1, kArrivalMs), 1);

    ASSERT_EQ(port.OpenPort(9600), kPortOpened);
    EXPECT_EQ(Read(8), "");
    ::close(early);
}

TEST_F(PtyTest, SecondOpenIsRefused) {
    ASSERT_EQ(port.OpenPort(9600), kPortOpened);
    EXPECT_EQ(port.OpenPort(9600), kPortAlreadyOpen);

    // Another user of the same port is kept out while it is held.
    SerialPort other{settings, clock, Factory()};
    EXPECT_EQ(other.OpenPort(9600), kPortOpenFailed);
    EXPECT_EQ(other.LastOpenError(), "Device or resource busy");
    EXPECT_FALSE(other.ProbePort(3));

    port.ClosePort();
    EXPECT_EQ(other.OpenPort(9600), kPortOpened);
}

TEST_F(PtyTest, FailedOpenTellsWhy) {
    Link(5, root / "missing");
    settings.ComPort = 5;
    EXPECT_EQ(port.OpenPort(9600), kPortOpenFailed);
    EXPECT_EQ(port.LastOpenError(), "No such file or directory");

    settings.ComPort = 6; // no link and no device of that number
    EXPECT_EQ(port.OpenPort(9600), kPortOpenFailed);
    EXPECT_EQ(port.LastOpenError(), "No such file or directory");

    if (::geteuid() != 0) {
        std::ofstream(root / "locked");
        fs::permissions(root / "locked", fs::perms::none);
        Link(7, root / "locked");
        settings.ComPort = 7;
        EXPECT_EQ(port.OpenPort(9600), kPortOpenFailed);
        EXPECT_EQ(port.LastOpenError(), "Permission denied");
    }
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(PtyTest, ProbeFindsOnlyTerminals) {
    std::ofstream(root / "plain") << "not a port";
    Link(4, root / "plain");
    Link(5, root / "missing");

    EXPECT_TRUE(port.ProbePort(3));
    EXPECT_TRUE(port.ProbePort(10)); // through the "\\.\COM10" form of the name
    EXPECT_FALSE(port.ProbePort(4));
    EXPECT_FALSE(port.ProbePort(5));
    EXPECT_FALSE(port.ProbePort(6));
    // Nothing is left held.
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.OpenPort(9600), kPortOpened);
}

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Things a COM link may point at that are no serial port. None of them is
// written to, and a named pipe does not hang the open.
struct NotAPortCase {
    const char* name;
    std::function<fs::path(const fs::path& root)> make; // returns the link target
    bool sysfs; // the kernel's device list is there to ask before opening
};

class NotAPort : public PtyTest, public ::testing::WithParamInterface<NotAPortCase> {};

TEST_P(NotAPort, IsRefusedBeforeAnythingIsWritten) {
    const fs::path target = GetParam().make(root);
    Link(4, target);
    const bool regular = fs::is_regular_file(target);
    SerialPort other{settings, clock,
                     Factory(GetParam().sysfs ? "/sys/dev/char" : (root / "nosys").string())};
    settings.ComPort = 4;

    EXPECT_EQ(other.OpenPort(9600), kPortOpenFailed);
    EXPECT_EQ(other.LastOpenError(), kNotASerialPort);
    EXPECT_FALSE(other.IsOpen());
    const std::uint8_t command[] = {0x40, 0x45, 0x00};
    other.WritePaced(command, 3); // a caller that ignored the result sends nothing
    EXPECT_FALSE(other.ProbePort(4));
    if (regular) {
        EXPECT_EQ(FileText(target), "important data\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, NotAPort,
    ::testing::Values(
        NotAPortCase{"RegularFile",
                     [](const fs::path& root) {
                         std::ofstream(root / "data") << "important data\n";
                         return root / "data";
                     },
                     true},
        NotAPortCase{"NamedPipe",
                     [](const fs::path& root) {
                         ::mkfifo((root / "pipe").c_str(), 0600);
                         return root / "pipe";
                     },
                     true},
        NotAPortCase{"Folder", [](const fs::path& root) { return root / "dev"; }, true},
        NotAPortCase{"NullDevice", [](const fs::path&) { return fs::path("/dev/null"); }, true},
        // Without the kernel's list the device is opened, found to be no
        // terminal, and closed again unwritten.
        NotAPortCase{"NullDeviceWithoutSysfs",
                     [](const fs::path&) { return fs::path("/dev/null"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PtyTest, APortWithoutANumberIsNoFileInTheWorkingFolder) {
    // A fresh install has ComPort 0; the name COM0 must not open ./COM0.
    const fs::path before = fs::current_path();
    fs::current_path(root);
    std::ofstream("COM0") << "important data\n";
    std::ofstream("COM-1") << "important data\n";
    for (int number : {0, -1}) {
        settings.ComPort = number;
        EXPECT_EQ(port.OpenPort(9600), kPortOpenFailed) << number;
        EXPECT_EQ(port.LastOpenError(), "No such file or directory");
        EXPECT_FALSE(port.ProbePort(number));
    }
    EXPECT_EQ(FileText(root / "COM0"), "important data\n");
    EXPECT_EQ(FileText(root / "COM-1"), "important data\n");
    fs::current_path(before);
}

struct LineCase {
    const char* name;
    int baud;
    speed_t speed;
    int dataBits;
    int parity;
    int stopBits;
    tcflag_t parityFlags;
};

class LineSettingsTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineSettingsTest, RawLineFromTheRecordWithoutFlowControl) {
    const LineCase& c = GetParam();
    // Start from a terminal with everything switched on that the link must not use.
    termios tio{};
    tio.c_iflag = IXON | IXOFF | IXANY | ICRNL | ISTRIP;
    tio.c_oflag = OPOST | ONLCR;
    tio.c_lflag = ICANON | ECHO | ISIG | IEXTEN;
    tio.c_cflag = CS7 | PARENB | PARODD | CSTOPB;
#ifdef CRTSCTS
    tio.c_cflag |= CRTSCTS;
#endif
#ifdef CMSPAR
    tio.c_cflag |= CMSPAR;
#endif
    tio.c_cc[VMIN] = 1;

    ApplyLineSettings(tio, {c.baud, c.dataBits, c.stopBits, c.parity});

    EXPECT_EQ(::cfgetospeed(&tio), c.speed);
    EXPECT_EQ(::cfgetispeed(&tio), c.speed);
    EXPECT_EQ(tio.c_cflag & CSIZE, c.dataBits == 7 ? tcflag_t{CS7} : tcflag_t{CS8});
    tcflag_t parityMask = PARENB | PARODD;
#ifdef CMSPAR
    parityMask |= CMSPAR;
#endif
    EXPECT_EQ(tio.c_cflag & parityMask, c.parityFlags);
    EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.stopBits == kTwoStopBits);
    EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), tcflag_t{CLOCAL | CREAD});
#ifdef CRTSCTS
    EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
#endif
    EXPECT_EQ(tio.c_iflag, 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(tio.c_cc[VMIN], 0);
    EXPECT_EQ(tio.c_cc[VTIME], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LineSettingsTest,
    ::testing::Values(
        LineCase{"Plain9600", 9600, B9600, 8, kParityNone, kOneStopBit, 0},
        LineCase{"Odd1200", 1200, B1200, 8, kParityOdd, kOneStopBit, PARENB | PARODD},
        LineCase{"Even7Two", 19200, B19200, 7, kParityEven, kTwoStopBits, PARENB},
#ifdef CMSPAR
        LineCase{"Mark", 115200, B115200, 8, kParityMark, kOneStopBit, PARENB | PARODD | CMSPAR},
        LineCase{"Space", 57600, B57600, 7, kParitySpace, kTwoStopBits, PARENB | CMSPAR},
#endif
        LineCase{"Fast", 38400, B38400, 8, kParityNone, kTwoStopBits, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PtyTest, OpenConfiguresTheDevice) {
    // A pseudo-terminal keeps speed, stop bits and modes (it forces 8 data bits
    // and no parity, so those are checked above on the settings alone).
    settings.StopBits = kTwoStopBits;
    ASSERT_EQ(port.OpenPort(57600), kPortOpened);
    termios tio{};
    ASSERT_EQ(::tcgetattr(master, &tio), 0); // the master reports the slave's settings
    EXPECT_EQ(::cfgetospeed(&tio), speed_t{B57600});
    EXPECT_NE(tio.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);
}

TEST_F(PtyTest, CloseRestoresTheLineSettingsFoundAtTheOpen) {
    // A terminal as a shell leaves it: cooked, echoing, at another speed.
    termios before{};
    ASSERT_EQ(::tcgetattr(master, &before), 0);
    before.c_lflag |= ICANON | ECHO | ISIG;
    before.c_iflag |= ICRNL | IXON;
    ::cfsetispeed(&before, B38400);
    ::cfsetospeed(&before, B38400);
    ASSERT_EQ(::tcsetattr(master, TCSANOW, &before), 0);
    ASSERT_EQ(::tcgetattr(master, &before), 0);

    ASSERT_EQ(port.OpenPort(9600), kPortOpened);
    termios during{};
    ASSERT_EQ(::tcgetattr(master, &during), 0);
    ASSERT_EQ(during.c_lflag & ICANON, 0u) << "the open made the line raw";
    port.ClosePort();

    termios after{};
    ASSERT_EQ(::tcgetattr(master, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(::cfgetospeed(&after), speed_t{B38400});
    EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
}

// The terminal the program runs in is never a port. A child process takes the
// pseudo-terminal as it is set up for the case, tries to open `device` and
// sends back the open's error ("" for an open that worked).
struct OwnTerminalCase {
    const char* name;
    bool controlling;   // the child's controlling terminal
    int stream;         // -1, or the standard stream that is the terminal
    bool byDevTty;      // open it as /dev/tty rather than by its own name
    const char* reason; // expected
};

class OwnTerminal : public PtyTest, public ::testing::WithParamInterface<OwnTerminalCase> {
  protected:
    std::string OpenInChild(const OwnTerminalCase& c) {
        int report[2];
        if (::pipe(report) != 0)
            return "no pipe";
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(report[0]);
            ::setsid(); // no controlling terminal, unless taken below
            const int slave = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);
            if (c.controlling)
                ::ioctl(slave, TIOCSCTTY, 0);
            if (c.stream >= 0)
                ::dup2(slave, c.stream);
            ::close(slave);
            SerialDevicePosix device(clock, root.string());
            const Result opened = device.open(c.byDevTty ? "/dev/tty" : slaveName, {});
            device.close();
            const std::string text = opened.ok() ? "" : opened.error();
            [[maybe_unused]] const ssize_t written = ::write(report[1], text.data(), text.size());
            ::_exit(0);
        }
        ::close(report[1]);
        std::string got;
        char buffer[256];
        for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
            got.append(buffer, static_cast<std::size_t>(n));
        ::close(report[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        return got;
    }
};

TEST_P(OwnTerminal, IsRefusedAndKeepsItsSettings) {
    const OwnTerminalCase& c = GetParam();
    termios before{};
    ASSERT_EQ(::tcgetattr(master, &before), 0);
    EXPECT_EQ(OpenInChild(c), c.reason);
    termios after{};
    ASSERT_EQ(::tcgetattr(master, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(::cfgetospeed(&after), ::cfgetospeed(&before));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnTerminal,
    ::testing::Values(OwnTerminalCase{"ControllingTerminal", true, -1, false, kOwnTerminal},
                      OwnTerminalCase{"ControllingTerminalAsDevTty", true, -1, true, kOwnTerminal},
                      OwnTerminalCase{"StandardInput", false, STDIN_FILENO, false, kOwnTerminal},
                      OwnTerminalCase{"StandardError", false, STDERR_FILENO, false, kOwnTerminal},
                      // The same terminal in a process that does not run in it is a port.
                      OwnTerminalCase{"SomeoneElsesTerminal", false, -1, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvo
