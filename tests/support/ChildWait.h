#pragma once

// Waiting for a child process with a limit, for tests that start programs.
// POSIX only.

#include <cerrno>
#include <optional>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvo::test {

// The wait status of the child `pid` once it has ended, or nothing when it has
// not ended within `giveUpMs` (a guard against a program that hangs, not a
// timing requirement) or cannot be waited for. The caller decides what to do
// with a child still running.
inline std::optional<int> WaitForChild(pid_t pid, int giveUpMs) {
    constexpr int kPollMs = 10;
    for (int waited = 0;; waited += kPollMs) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            return status;
        if (ended < 0 && errno != EINTR)
            return std::nullopt;
        if (waited >= giveUpMs)
            return std::nullopt;
        ::usleep(kPollMs * 1000);
    }
}

} // namespace tarvo::test
