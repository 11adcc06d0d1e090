// Runs the built simulator and talks to it through its pseudo-terminal.

#include "tests/support/KeypadSimProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace tarvo {
namespace {

// A guard against a hung simulator, not a timing requirement.
constexpr int kGiveUpMs = 20000;
// The build has to define TARVO_BIN_DIR as a string literal, since it is joined to the program's
// name at compile time.
const std::string kSimulator = TARVO_BIN_DIR "/tarvo-keypad-sim";

// Returns a descriptor that the caller must close, or -1 with errno as open() left it, which the
// tests print. O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the
// test process.
int openRawTerminal(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return -1;
    // Without raw mode the terminal would hold input back until a line end, so a lone answer byte
    // such as "u" would not become readable, and control bytes could be changed on the way.
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, B9600);
    ::tcsetattr(fd, TCSANOW, &tio);
    ::tcflush(fd, TCIOFLUSH);
    return fd;
}

// Gathers up to `count` bytes and returns fewer on a timeout, a hang-up or a read error, so the
// caller's comparison is what fails. The time limit starts afresh with each poll() and bounds the
// wait for the next piece, not the whole read.
std::string readBytes(int fd, std::size_t count) {
    std::string got;
    char buf[64];
    pollfd p{fd, POLLIN, 0};
    while (got.size() < count && ::poll(&p, 1, kGiveUpMs) > 0) {
        // Asking for no more than is still missing leaves later bytes in the terminal for the next
        // call.
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, count - got.size()));
        if (n <= 0)
            break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

TEST(KeypadSimProgram, AnswersOnItsTerminalAndCleansUpOnSigterm) {
    test::TempFolder folder;
    // The test makes no "ports" folder, so the simulator has to create it on the way to its link.
    const std::string link = folder.path() + "/ports/COM3";
    test::KeypadSimProcess sim(kSimulator, {"--settings-folder", folder.path(), "--com", "3"});
    ASSERT_TRUE(sim.Started());

    const std::string device = sim.Device();
    ASSERT_FALSE(device.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), device);

    const int fd = openRawTerminal(link);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    // A char array without a closing zero, so sizeof is exactly the 2 bytes of the query.
    const char query[] = {0x40, 0x05};
    ASSERT_EQ(::write(fd, query, sizeof query), 2);
    EXPECT_EQ(readBytes(fd, 1), "u");

    // A whole tiny download: every byte echoed.
    const std::string download("\x40\x45\x01\x40\x45\x00", 6);
    ASSERT_EQ(::write(fd, download.data(), download.size()), 6);
    // The first three bytes, 40 45 01, open the download and get no echo, so only the last three
    // come back.
    EXPECT_EQ(readBytes(fd, 3), download.substr(3));
    ::close(fd);

    // WIFEXITED holds only if the program catches SIGTERM and exits by itself; death by the
    // signal's default action would fail here.
    const int status = sim.Stop(SIGTERM);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // symlink_status() looks at the link itself. Following it would report "not there" for a
    // dangling link too, and a forgotten link would pass.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(KeypadSimProgram, OnceSavesTheImageAndStopsAtTheRebootAfterTheDownload) {
    test::TempFolder folder;
    const std::string link = folder.file("COM7");
    const std::string saved = folder.file("got.bin");
    test::KeypadSimProcess sim(kSimulator, {"--link", link, "--once", "--save-image", saved});
    ASSERT_TRUE(sim.Started());

    const int fd = openRawTerminal(link);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    // The explicit length is needed because the literal holds zero bytes; without it the string
    // would end after 7 of its 14 bytes. The 40 45 inside is followed by 40, so it does not spell
    // a write end.
    const std::string image("\x40\x01\x02\x40\x45\x40\x02\x00\x00\x00\x00\x01\x00\x00", 14);
    const std::string sent =
        std::string("\x40\x45\x01", 3) + image + std::string("\x40\x45\x00", 3);
    ASSERT_EQ(::write(fd, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    // 20 bytes are sent and 17 echoed. Waiting for all the echoes makes sure the download is
    // through before the reboot command goes out.
    EXPECT_EQ(readBytes(fd, sent.size() - 3), sent.substr(3));
    ASSERT_EQ(::write(fd, "\x40\x04", 2), 2);

    // No terminating signal is passed, and the terminal stays open until the status is known, so
    // neither can account for the exit.
    const int status = sim.Stop(0);
    ::close(fd);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(test::readBytes(saved), image);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

// A simulator killed with SIGKILL cannot remove its link; the next one to start
// on that port replaces the stale link and says so.
TEST(KeypadSimProgram, ReplacesTheLinkOfAKilledSimulatorAndSaysSo) {
    test::TempFolder folder;
    const std::string link = folder.path() + "/ports/COM3";
    const std::vector<std::string> args{"--settings-folder", folder.path(), "--com", "3"};
    std::string killedDevice;
    {
        // The inner scope destroys this process object before the next simulator starts; only the
        // device name is carried out.
        test::KeypadSimProcess killed(kSimulator, args);
        ASSERT_TRUE(killed.Started());
        killedDevice = killed.Device();
        killed.Stop(SIGKILL);
    }
    // Precondition for the rest: the link has outlived its simulator.
    ASSERT_EQ(std::filesystem::read_symlink(link).string(), killedDevice);

    const std::string errors = folder.file("stderr.txt");
    test::KeypadSimProcess sim(kSimulator, args, errors);
    ASSERT_TRUE(sim.Started());
    // The system may hand out the same terminal name again, so the link is compared with the new
    // device and not required to differ from the old one.
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), sim.Device());
    EXPECT_EQ(test::readBytes(errors), "tarvo-keypad-sim: replaced the stale link " + link +
                                           " (it pointed to " + killedDevice + ")\n");

    const int status = sim.Stop(SIGTERM);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

// What is not a stale link stays: the link of a simulator that still runs, and
// anything that is no link at all.
TEST(KeypadSimProgram, LeavesALiveLinkAndOtherFilesAlone) {
    test::TempFolder folder;
    const std::string link = folder.file("COM4");
    // Has to stay alive to the end of the test, or its link would count as stale.
    test::KeypadSimProcess running(kSimulator, {"--link", link});
    ASSERT_TRUE(running.Started());

    const std::string errors = folder.file("stderr.txt");
    test::KeypadSimProcess second(kSimulator, {"--link", link}, errors);
    EXPECT_FALSE(second.Started());
    int status = second.Stop(0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(test::readBytes(errors).find("belongs to a simulator that is still running"),
              std::string::npos)
        << test::readBytes(errors);
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), running.Device());

    const std::string file = folder.write("COM5", "important data\n");
    test::KeypadSimProcess onFile(kSimulator, {"--link", file}, errors);
    EXPECT_FALSE(onFile.Started());
    status = onFile.Stop(0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // Unchanged content shows that the file was neither replaced by a link nor opened for
    // truncation.
    EXPECT_EQ(test::readBytes(file), "important data\n");
}

} // namespace
} // namespace tarvo
