#pragma once

// Runs a built program as a child process to its end, with its standard
// streams caught in files, for tests of what a program prints and how it ends.
// POSIX only.

#include "tests/support/ChildWait.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <map>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tarvo::test {

struct ProgramRun {
    // The exit status; 128 + the signal for a program a signal ended; -1 when
    // it could not start or did not end in time (then killed).
    int status = -1;
    std::string out;
    std::string err;
};

// Changes to the test's own environment: a value sets the variable, nothing
// removes it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

// Runs `program` with `arguments` in `folder` (its standard output and error go
// to files there), standard input from /dev/null. Gives up after a minute: a
// guard against a program that hangs, not a timing requirement.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const EnvironmentChanges& changes, const std::string& folder) {
    std::vector<std::string> argvText{program};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envText;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (!changes.contains(text.substr(0, text.find('='))))
            envText.push_back(text);
    }
    for (const auto& [name, value] : changes)
        if (value)
            envText.push_back(name + "=" + *value);
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> result;
        for (std::string& text : texts)
            result.push_back(text.data());
        result.push_back(nullptr);
        return result;
    };
    std::vector<char*> argv = pointers(argvText);
    std::vector<char*> envp = pointers(envText);

    const std::string outFile = folder + "/program-out.txt";
    const std::string errFile = folder + "/program-err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun run;
    if (spawned != 0)
        return run;
    constexpr int kGiveUpMs = 60000;
    const std::optional<int> status = WaitForChild(pid, kGiveUpMs);
    if (!status) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    } else if (WIFEXITED(*status)) {
        run.status = WEXITSTATUS(*status);
    } else if (WIFSIGNALED(*status)) {
        run.status = 128 + WTERMSIG(*status);
    }
    run.out = readBytes(outFile);
    run.err = readBytes(errFile);
    return run;
}

// No display of any kind: the window toolkit would find none.
inline EnvironmentChanges WithoutDisplay() {
    return {{"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"WAYLAND_SOCKET", std::nullopt},
            {"QT_QPA_PLATFORM", std::nullopt}};
}

} // namespace tarvo::test
