#include "SerialDevicePosix.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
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
    return std::generic_category().message(error);
}

// Opens a device for exclusive reading and writing; returns the descriptor or
// -errno.
int OpenExclusive(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    // The advisory lock keeps out other users even where TIOCEXCL does not
    // (a privileged process, or a second open within this process).
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        return -error;
    }
    ::ioctl(fd, TIOCEXCL); // not a terminal: nothing to lock
    return fd;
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
    return portName;
}

DeviceOpenResult SerialDevicePosix::open(const std::string& portName, const LineSettings& line) {
    if (fd_ >= 0)
        return {false, Reason(EBUSY)};
    const std::string path = DevicePath(portName);
    if (path.empty())
        return {false, Reason(ENOENT)};
    const int fd = OpenExclusive(path);
    if (fd < 0)
        return {false, Reason(-fd)};
    fd_ = fd;
    Configure(line);
    savedTimerSlack_ = TightenTimerSlack();
    return {true, {}};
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
    CloseExclusive(fd_);
    fd_ = -1;
    RestoreTimerSlack(savedTimerSlack_);
    savedTimerSlack_ = 0;
}

bool SerialDevicePosix::probe(const std::string& portName) {
    const std::string path = DevicePath(portName);
    if (path.empty())
        return false;
    const int fd = OpenExclusive(path);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool isCharacterDevice = ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode);
    CloseExclusive(fd);
    return isCharacterDevice;
}

SerialDeviceFactory MakePosixDeviceFactory(Clock& clock, std::string settingsFolder,
                                           SerialDeviceDirs dirs) {
    return [&clock, folder = std::move(settingsFolder), dirs = std::move(dirs)] {
        return std::make_unique<SerialDevicePosix>(clock, folder, dirs);
    };
}

} // namespace tarvo
