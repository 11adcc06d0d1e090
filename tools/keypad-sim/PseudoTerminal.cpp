/*
 * Opens a pseudo-terminal pair and carries bytes over its master side. open() runs from the
 * constructor, and each failing step goes through fail(), which records the reason and closes what
 * was opened, so ok() turns false. read() and write() rely on the non-blocking mode set there: one
 * drains until nothing is left, the other waits for room for a limited time.
 */
#include "tools/keypad-sim/PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace tarvo {

namespace {
// How long a write waits for room when nobody reads the device.
constexpr int kWriteRoomWaitMs = 1000;
} // namespace

PseudoTerminal::PseudoTerminal() {
    open();
}

bool PseudoTerminal::open() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0)
        return fail("posix_openpt");
    // The slave has to be granted and unlocked before it can be opened below.
    if (::grantpt(master_) != 0)
        return fail("grantpt");
    if (::unlockpt(master_) != 0)
        return fail("unlockpt");
    const char* name = ::ptsname(master_);
    if (name == nullptr)
        return fail("ptsname");
    slavePath_ = name;

    slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
    if (slave_ < 0)
        return fail("open " + slavePath_);
    termios tio{};
    if (::tcgetattr(slave_, &tio) != 0)
        return fail("tcgetattr");
    ::cfmakeraw(&tio);
    // A read on the device returns as soon as one byte is there, with no timer, unless whoever
    // opens it changes the settings.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(slave_, TCSANOW, &tio) != 0)
        return fail("tcsetattr");

    int on = 1;
    if (::ioctl(master_, TIOCPKT, &on) != 0)
        return fail("packet mode");
    // Without this, read() would block once the waiting bytes were taken instead of returning
    // them.
    const int flags = ::fcntl(master_, F_GETFL);
    if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0)
        return fail("non-blocking mode");
    return true;
}

PseudoTerminal::~PseudoTerminal() {
    hangUp();
}

bool PseudoTerminal::fail(const std::string& what) {
    // errno is read before hangUp(), whose close calls may change it.
    error_ = what + ": " + std::strerror(errno);
    hangUp();
    return false;
}

void PseudoTerminal::hangUp() {
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    // Clearing both descriptors makes a second call harmless, such as the one from the destructor.
    slave_ = master_ = -1;
}

PseudoTerminal::Input PseudoTerminal::read() {
    Input in;
    std::uint8_t buf[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        // This is the normal end of the loop: whatever was gathered so far is returned.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return in;
        if (n <= 0) {
            in.failed = true;
            return in;
        }
        // In packet mode each read starts with a status byte: 0 for data, else
        // flags telling what happened on the other side.
        if (buf[0] == TIOCPKT_DATA)
            in.bytes.insert(in.bytes.end(), buf + 1, buf + n);
        else if ((buf[0] & (TIOCPKT_FLUSHREAD | TIOCPKT_FLUSHWRITE)) != 0)
            in.purged = true;
        // A purge ends this read, so that data sent after it is taken apart.
        if (in.purged)
            return in;
    }
}

bool PseudoTerminal::write(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            // The device may take only part: if 6 of 10 bytes fit, the next round sends the last
            // 4.
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{master_, POLLOUT, 0};
            // The wait starts anew whenever room was found, so it limits each stall and not the
            // whole write. On false, the first `done` bytes have already gone out.
            if (::poll(&p, 1, kWriteRoomWaitMs) <= 0)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace tarvo
