// The platform's Caps Lock probe against a real X server (Xvfb), when the
// machine has one; the platforms that cannot tell report nothing.
#include "editor/window/PlatformCapsLock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Checks the Caps Lock probe against a private Xvfb server. One helper starts the server and
// learns its display number through a pipe. The other loads libX11 at run time and locks or
// unlocks Caps Lock on that display. DISPLAY is shared by the whole process, so a test that
// changes it puts the old value back as soon as the probe is made, before any check can fail.
// Where Xvfb or libX11 is missing, the test is skipped.
extern char** environ;

namespace tarvo {
namespace {

TEST(PlatformCapsLockTest, PlatformsThatCannotTellReportNothing) {
    for (const char* platform : {"offscreen", "minimal", "wayland", ""}) {
        SCOPED_TRACE(platform);
        EXPECT_EQ(MakePlatformCapsLockProbe(platform)->CapsLockOn(), std::nullopt);
    }
}

// An X server of its own for the test, on the first free display.
class VirtualXServer {
  public:
    VirtualXServer() {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // The child inherits the pipe's write end under the same number, so the number can be
        // passed as text.
        std::string fd = std::to_string(fds[1]);
        std::string program = "Xvfb";
        std::string displayfd = "-displayfd";
        std::string nolisten = "-nolisten";
        std::string tcp = "tcp";
        char* argv[] = {program.data(),  displayfd.data(), fd.data(),
                        nolisten.data(), tcp.data(),       nullptr};
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // posix_spawnp returns the error itself. pid_ may hold anything after a failure, so it is
        // reset before the destructor looks at it.
        if (spawned != 0) {
            pid_ = 0;
            ::close(fds[0]);
            return;
        }
        // The server writes its display number once it takes connections.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        // Waits up to 60 seconds for each byte. The parent's write end is closed by now, so a
        // server that dies early ends the loop at once with an empty read. The bytes "99" and a
        // newline give ":99".
        while (::poll(&ready, 1, 60000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (!number.empty())
            display_ = ":" + number;
    }
    ~VirtualXServer() {
        // kill with pid 0 would signal the test's own process group, so the guard matters when no
        // server was started.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    // ":N", empty when the server did not start.
    const std::string& Display() const { return display_; }

  private:
    pid_t pid_ = 0;
    std::string display_;
};

// Locks and unlocks Caps Lock on a display as a keyboard would.
class CapsLockSwitch {
  public:
    explicit CapsLockSwitch(const std::string& display) {
        library_ = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (library_ == nullptr)
            return;
        auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(library_, "XOpenDisplay"));
        close_ = reinterpret_cast<int (*)(void*)>(dlsym(library_, "XCloseDisplay"));
        lock_ = reinterpret_cast<int (*)(void*, unsigned, unsigned, unsigned)>(
            dlsym(library_, "XkbLockModifiers"));
        sync_ = reinterpret_cast<int (*)(void*, int)>(dlsym(library_, "XSync"));
        // An open display implies that all the function pointers are set. Set and the destructor
        // rely on that, so Set may be called only when Usable is true.
        if (open != nullptr && close_ != nullptr && lock_ != nullptr && sync_ != nullptr)
            display_ = open(display.c_str());
    }
    ~CapsLockSwitch() {
        if (display_ != nullptr)
            close_(display_);
        if (library_ != nullptr)
            dlclose(library_);
    }
    CapsLockSwitch(const CapsLockSwitch&) = delete;
    CapsLockSwitch& operator=(const CapsLockSwitch&) = delete;

    bool Usable() const { return display_ != nullptr; }
    void Set(bool on) {
        constexpr unsigned kCoreKeyboard = 0x0100;
        constexpr unsigned kLockMask = 1U << 1;
        // The third argument selects the modifiers to change and the fourth gives their values, so
        // only the Lock bit moves.
        lock_(display_, kCoreKeyboard, kLockMask, on ? kLockMask : 0);
        // Waits until the server has handled the request. Otherwise the probe, on its own
        // connection, could still read the old state.
        sync_(display_, 0);
    }

  private:
    void* library_ = nullptr;
    void* display_ = nullptr;
    int (*close_)(void*) = nullptr;
    int (*lock_)(void*, unsigned, unsigned, unsigned) = nullptr;
    int (*sync_)(void*, int) = nullptr;
};

TEST(PlatformCapsLockTest, X11ReportsTheLockedCapsLock) {
    VirtualXServer server;
    if (server.Display().empty())
        GTEST_SKIP() << "no Xvfb to try the X11 probe on";
    // Declared after the server so that it is destroyed first and closes its connection while the
    // server still runs.
    CapsLockSwitch keyboard(server.Display());
    if (!keyboard.Usable())
        GTEST_SKIP() << "no X library to drive the keyboard with";

    const char* old = std::getenv("DISPLAY");
    // Copies the text, because the pointer from getenv may no longer be valid after setenv.
    const std::optional<std::string> saved = old != nullptr ? std::optional(old) : std::nullopt;
    ::setenv("DISPLAY", server.Display().c_str(), 1);
    // The probe has to settle on its display here, since DISPLAY is restored before the first
    // question.
    const auto probe = MakePlatformCapsLockProbe("xcb");
    if (saved)
        ::setenv("DISPLAY", saved->c_str(), 1);
    else
        ::unsetenv("DISPLAY");

    EXPECT_EQ(probe->CapsLockOn(), std::optional(false));
    keyboard.Set(true);
    EXPECT_EQ(probe->CapsLockOn(), std::optional(true));
    keyboard.Set(false);
    EXPECT_EQ(probe->CapsLockOn(), std::optional(false));
}

TEST(PlatformCapsLockTest, X11WithoutAServerReportsNothing) {
    const char* old = std::getenv("DISPLAY");
    const std::optional<std::string> saved = old != nullptr ? std::optional(old) : std::nullopt;
    ::setenv("DISPLAY", ":4097", 1); // no server there
    const auto probe = MakePlatformCapsLockProbe("xcb");
    if (saved)
        ::setenv("DISPLAY", saved->c_str(), 1);
    else
        ::unsetenv("DISPLAY");
    EXPECT_EQ(probe->CapsLockOn(), std::nullopt);
}

} // namespace
} // namespace tarvo
