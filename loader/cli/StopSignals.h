#pragma once

#include <atomic>
#include <string>

namespace tarvo {

// The stop signals of a run as their handler records them: how many have come
// and the number of the latest. Both lock-free, so a handler may write them.
struct StopSignalRecord {
    std::atomic<int> count{0};
    std::atomic<int> latest{0};
};

// Installs, for the rest of the process, the handlers of the signals that
// stop the loader: SIGINT (Ctrl+C), SIGTERM and SIGHUP, where the system has
// them. Each signal is counted into the returned record and, when `wakeFd` is
// not negative, one byte is written to it (the write end of a pipe that a
// window watches). Interrupted system calls are not restarted, so a question
// waiting for its answer ends at once.
const StopSignalRecord& CatchStopSignals(int wakeFd = -1);

// How the loader names a stop signal to the user: "Ctrl+C" for SIGINT (and for
// 0, no signal known), otherwise its name ("SIGTERM", "SIGHUP").
std::string StopSignalName(int signal);
// The line that ends the log of a run the signal stopped:
// "...Interrupted (Ctrl+C)." for SIGINT, "...Stopped by SIGTERM." and
// "...Stopped by SIGHUP." for the others.
std::string StoppedLine(int signal);
// The exit status of a run the signal stopped, as shells report it: 128 + the
// signal's number (130 for Ctrl+C, also when no signal is known).
int StoppedExitStatus(int signal);

} // namespace tarvo
