#include "loader/cli/StopSignals.h"

#include <csignal>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tarvo {

namespace {

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free counts");

// A signal handler reaches nothing but static storage: the record and the
// descriptor it wakes are the process's own, set up once.
StopSignalRecord gStops;
std::atomic<int> gWakeFd{-1};

extern "C" void RecordStopSignal(int signal) {
    gStops.latest.store(signal, std::memory_order_relaxed);
    gStops.count.fetch_add(1, std::memory_order_relaxed);
#ifdef _WIN32
    // The handler is reset before it runs; the next signal is caught too.
    std::signal(signal, RecordStopSignal);
#else
    if (const int fd = gWakeFd.load(std::memory_order_relaxed); fd >= 0) {
        const char byte = 1;
        // A full pipe already holds a wake-up; nothing is lost.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
#endif
}

void Catch(int signal) {
#ifdef _WIN32
    std::signal(signal, RecordStopSignal);
#else
    struct sigaction action {};
    action.sa_handler = RecordStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ::sigaction(signal, &action, nullptr);
#endif
}

} // namespace

const StopSignalRecord& CatchStopSignals(int wakeFd) {
    gWakeFd.store(wakeFd, std::memory_order_relaxed);
    Catch(SIGINT);
    Catch(SIGTERM);
#ifdef SIGHUP
    Catch(SIGHUP);
#endif
    return gStops;
}

std::string StopSignalName(int signal) {
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
#ifdef SIGHUP
    case SIGHUP:
        return "SIGHUP";
#endif
    default:
        return "Ctrl+C";
    }
}

std::string StoppedLine(int signal) {
    const std::string name = StopSignalName(signal);
    if (name == "Ctrl+C")
        return "...Interrupted (Ctrl+C).";
    return "...Stopped by " + name + ".";
}

int StoppedExitStatus(int signal) {
    return 128 + (StopSignalName(signal) == "Ctrl+C" ? SIGINT : signal);
}

} // namespace tarvo
