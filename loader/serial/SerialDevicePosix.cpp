#include "loader/serial/SerialDevicePosix.h"
#include "common/SystemErrorText.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>
#include <utility>

#ifdef __linux__
#include <sys/prctl.h>
#include <sys/sysmacros.h>
#endif

namespace tarvo {

namespace {

// Time allowed per byte asked for, and at most between two bytes.
constexpr std::int64_t kReadMsPerByte = 10;
constexpr std::int64_t kReadIntervalMs = 100;
// A write that cannot go on for this long is given up (write failures are not
// reported to the caller).
constexpr int kWriteStallMs = 1000;

std::string Reason(int error) {
    return SystemErrorText(error);
}

// Asked before opening: only a character device may be a serial port, and on
// Linux only one the kernel counts among its terminals. Opening other things
// has effects of its own (a named pipe wakes its reader, a watchdog device
// starts counting), so they are not even opened. Pseudo-terminals have no
// entry under /sys/dev/char; the check after opening decides for them.
bool MayBeTerminal(const std::string& path, const SerialDeviceDirs& dirs) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return true; // the open says why
    if (!S_ISCHR(st.st_mode))
        return false;
#ifdef __linux__
    const std::filesystem::path entry =
        std::filesystem::path(dirs.sysDevChar) /
        (std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev)));
    std::error_code ec;
    const std::filesystem::path subsystem = std::filesystem::read_symlink(entry / "subsystem", ec);
    if (!ec)
        return subsystem.filename() == "tty";
#else
    (void)dirs;
#endif
    return true;
}

// The same terminal device: both are character devices with one device number.
bool SameDevice(const struct stat& a, const struct stat& b) {
    return S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode) && a.st_rdev == b.st_rdev;
}

// Whether the terminal open on `fd` is the one this program runs in: the
// controlling terminal of its session (whatever name it was opened by,
// /dev/tty included), or the device of one of its standard streams.
bool IsOwnTerminal(int fd, const struct stat& device) {
    const pid_t session = ::tcgetsid(fd);
    if (session != -1 && session == ::getsid(0))
        return true;
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        struct stat st {};
        if (::isatty(stream) != 0 && ::fstat(stream, &st) == 0 && SameDevice(st, device))
            return true;
    }
    return false;
}

// A terminal device opened for exclusive reading and writing, or the reason
// it was not: the system's, kNotASerialPort for anything that is no terminal,
// kOwnTerminal for the program's own (both decided before a byte is written).
struct OpenedTerminal {
    int fd = -1;
    std::string reason;
};

OpenedTerminal OpenTerminal(const std::string& path, const SerialDeviceDirs& dirs) {
    if (!MayBeTerminal(path, dirs))
        return {-1, kNotASerialPort};
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {-1, Reason(errno)};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || ::isatty(fd) == 0) {
        ::close(fd);
        return {-1, kNotASerialPort};
    }
    if (IsOwnTerminal(fd, st)) {
        ::close(fd);
        return {-1, kOwnTerminal};
    }
    // The advisory lock keeps out other users even where TIOCEXCL does not
    // (a privileged process, or a second open within this process).
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        return {-1, Reason(error)};
    }
    ::ioctl(fd, TIOCEXCL);
    return {fd, {}};
}

void CloseExclusive(int fd) {
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
}

// While a port is open the thread's pauses should end on time: 10 ms pauses
// after every byte of a download add up, and the default timer slack of 50 us
// would lengthen each of them. Returns the slack to put back on close.
unsigned long TightenTimerSlack() {
#ifdef __linux__
    const int previous = ::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    if (previous > 1 && ::prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0) == 0)
        return static_cast<unsigned long>(previous);
#endif
    return 0;
}

void RestoreTimerSlack(unsigned long slack) {
#ifdef __linux__
    if (slack != 0)
        ::prctl(PR_SET_TIMERSLACK, slack, 0, 0, 0);
#else
    (void)slack;
#endif
}

speed_t SpeedFor(int baudRate) {
    switch (baudRate) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return B0;
    }
}

} // namespace

SerialDevicePosix::SerialDevicePosix(Clock& clock, std::string settingsFolder,
                                     SerialDeviceDirs dirs)
    : clock_(clock), settingsFolder_(std::move(settingsFolder)), dirs_(std::move(dirs)) {}

SerialDevicePosix::~SerialDevicePosix() {
    close();
}

std::string SerialDevicePosix::DevicePath(const std::string& portName) const {
    if (auto number = ParseComPortName(portName))
        return ResolveComPort(*number, settingsFolder_, dirs_).value_or(std::string());
    // A COM name without a port number (COM0, the state of a fresh install)
    // stands for no device; it never becomes a file in the working folder.
    if (LooksLikeComPortName(portName))
        return {};
    return portName;
}

Result SerialDevicePosix::open(const std::string& portName, const LineSettings& line) {
    if (fd_ >= 0)
        return Result::failure(Reason(EBUSY));
    const std::string path = DevicePath(portName);
    if (path.empty())
        return Result::failure(Reason(ENOENT));
    const OpenedTerminal opened = OpenTerminal(path, dirs_);
    if (opened.fd < 0)
        return Result::failure(opened.reason);
    fd_ = opened.fd;
    savedLine_.reset();
    if (termios before{}; ::tcgetattr(fd_, &before) == 0)
        savedLine_ = before;
    Configure(line);
    savedTimerSlack_ = TightenTimerSlack();
    return Result::success();
}

void ApplyLineSettings(termios& tio, const LineSettings& line) {
    ::cfmakeraw(&tio);
    if (const speed_t speed = SpeedFor(line.BaudRate); speed != B0) {
        ::cfsetispeed(&tio, speed);
        ::cfsetospeed(&tio, speed);
    }
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE);
    tio.c_cflag |= line.DataBits == 7 ? CS7 : CS8;

    tio.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD);
#ifdef CMSPAR
    tio.c_cflag &= ~static_cast<tcflag_t>(CMSPAR);
#endif
    switch (line.Parity) {
    case 1: // odd
        tio.c_cflag |= PARENB | PARODD;
        break;
    case 2: // even
        tio.c_cflag |= PARENB;
        break;
#ifdef CMSPAR
    case 3: // mark: the parity bit always 1
        tio.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    case 4: // space: the parity bit always 0
        tio.c_cflag |= PARENB | CMSPAR;
        break;
#endif
    default:
        break;
    }

    if (line.StopBits == 2)
        tio.c_cflag |= CSTOPB;
    else
        tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB);

#ifdef CRTSCTS
    tio.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
#endif
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    tio.c_cflag |= CLOCAL | CREAD;
    // Reads wait in poll(), so the terminal itself never blocks.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
}

void SerialDevicePosix::Configure(const LineSettings& line) {
    // Refused settings are not reported: the port is used as the driver leaves it.
    termios tio{};
    if (::tcgetattr(fd_, &tio) == 0) {
        ApplyLineSettings(tio, line);
        ::tcsetattr(fd_, TCSANOW, &tio);
    }
    // Drop DTR and RTS; devices without modem lines (pseudo-terminals) refuse.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd_, TIOCMBIC, &lines);
}

int SerialDevicePosix::read(std::uint8_t* buffer, int n) {
    if (fd_ < 0 || n <= 0)
        return 0;
    const std::int64_t deadline = clock_.now() + kReadMsPerByte * n;
    int got = 0;
    while (got < n) {
        const std::int64_t now = clock_.now();
        std::int64_t wait = deadline - now;
        if (got > 0)
            wait = std::min(wait, kReadIntervalMs);
        if (wait <= 0)
            break;
        pollfd pfd{fd_, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, static_cast<int>(wait));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        const ssize_t r = ::read(fd_, buffer + got, static_cast<std::size_t>(n - got));
        if (r > 0) {
            got += static_cast<int>(r);
            continue;
        }
        if (r < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        break; // end of file or a failing device: what came is all there is
    }
    return got;
}

void SerialDevicePosix::write(const std::uint8_t* bytes, int count) {
    if (fd_ < 0)
        return;
    int done = 0;
    while (done < count) {
        const ssize_t w = ::write(fd_, bytes + done, static_cast<std::size_t>(count - done));
        if (w > 0) {
            done += static_cast<int>(w);
            continue;
        }
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0 && errno == EAGAIN) {
            pollfd pfd{fd_, POLLOUT, 0};
            if (::poll(&pfd, 1, kWriteStallMs) > 0)
                continue;
        }
        return;
    }
}

void SerialDevicePosix::purge() {
    if (fd_ >= 0)
        ::tcflush(fd_, TCIOFLUSH);
}

void SerialDevicePosix::flush() {
    if (fd_ >= 0)
        ::tcdrain(fd_);
}

void SerialDevicePosix::close() {
    if (fd_ < 0)
        return;
    // The line as it was found: a terminal left raw at the keypad's speed
    // would be of no use to whoever uses it next. Put back at once: waiting
    // for the output to drain could hang on a line nobody reads.
    if (savedLine_)
        ::tcsetattr(fd_, TCSANOW, &*savedLine_);
    savedLine_.reset();
    CloseExclusive(fd_);
    fd_ = -1;
    RestoreTimerSlack(savedTimerSlack_);
    savedTimerSlack_ = 0;
}

bool SerialDevicePosix::probe(const std::string& portName) {
    const std::string path = DevicePath(portName);
    if (path.empty())
        return false;
    // The same rule as open: only a terminal device counts as a port.
    const OpenedTerminal opened = OpenTerminal(path, dirs_);
    if (opened.fd < 0)
        return false;
    CloseExclusive(opened.fd);
    return true;
}

SerialDeviceFactory MakePosixDeviceFactory(Clock& clock, std::string settingsFolder,
                                           SerialDeviceDirs dirs) {
    return [&clock, folder = std::move(settingsFolder), dirs = std::move(dirs)] {
        return std::make_unique<SerialDevicePosix>(clock, folder, dirs);
    };
}

} // namespace tarvo
