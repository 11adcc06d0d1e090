#pragma once

#include "tests/support/ChildWait.h"

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace tarvo::test {

// A running tarvo-keypad-sim. The constructor returns once the simulator has
// printed its terminal device (any link it was asked for exists by then); the
// destructor stops it with SIGTERM, so it removes its link.
class KeypadSimProcess {
  public:
    // A guard against a simulator that never starts, not a timing requirement.
    static constexpr int kGiveUpMs = 20000;

    // Standard error goes to errFile when one is named.
    KeypadSimProcess(std::string program, std::vector<std::string> args,
                     const std::string& errFile = {}) {
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (!errFile.empty())
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        stdout_ = out[0];
        if (pid_ > 0)
            device_ = ReadLine();
    }
    ~KeypadSimProcess() {
        if (pid_ > 0)
            Stop(SIGTERM);
        if (stdout_ >= 0)
            ::close(stdout_);
    }
    KeypadSimProcess(const KeypadSimProcess&) = delete;
    KeypadSimProcess& operator=(const KeypadSimProcess&) = delete;

    // True once the simulator runs and has named its terminal.
    bool Started() const { return pid_ > 0 && !device_.empty(); }
    const std::string& Device() const { return device_; }

    // Sends the signal (0: none, to wait for the simulator to end by itself)
    // and returns the wait status. A simulator still running after kGiveUpMs
    // (one waiting for a download that went wrong) is killed, so its status
    // says so and the test fails instead of waiting for ever.
    int Stop(int signal) {
        if (pid_ <= 0)
            return -1;
        if (signal != 0)
            ::kill(pid_, signal);
        int status = 0;
        if (const std::optional<int> ended = WaitForChild(pid_, kGiveUpMs)) {
            status = *ended;
        } else {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        return status;
    }

  private:
    std::string ReadLine() {
        std::string line;
        char c = 0;
        pollfd p{stdout_, POLLIN, 0};
        while (::poll(&p, 1, kGiveUpMs) > 0 && ::read(stdout_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    pid_t pid_ = -1;
    int stdout_ = -1;
    std::string device_;
};

} // namespace tarvo::test
