// tarvo-keypad-sim: plays a Tarvo keypad on a pseudo-terminal (see --help).

#include "tools/keypad-sim/KeypadSimulator.h"
#include "tools/keypad-sim/PortLink.h"
#include "tools/keypad-sim/PseudoTerminal.h"
#include "tools/keypad-sim/SimOptions.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <thread>

namespace {

// A signal handler may safely write only a type like this one. The main loop reads it before each
// wait, and the last log line reads it to tell why the run ended.
volatile std::sig_atomic_t stopRequested = 0;

void onStopSignal(int) {
    stopRequested = 1;
}

// Where log lines go: a file, standard error, or nowhere.
class Log {
  public:
    // A log file wins over --verbose; with neither, out_ stays null and line() returns at once.
    explicit Log(const tarvo::SimOptions& o) : start_(std::chrono::steady_clock::now()) {
        if (!o.logFile.empty()) {
            file_.open(o.logFile, std::ios::app);
            // This points into the object itself, so a Log has to stay where it was built.
            out_ = &file_;
        } else if (o.verbose) {
            out_ = &std::cerr;
        }
    }
    bool opened() const { return out_ != &file_ || file_.is_open(); }
    void line(const std::string& text) {
        if (out_ == nullptr)
            return;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start_)
                            .count();
        *out_ << "[" << ms << " ms] " << text << std::endl;
    }
    void drain(tarvo::KeypadSimulator& sim) {
        for (const std::string& text : sim.takeLog())
            line(text);
    }

  private:
    std::chrono::steady_clock::time_point start_;
    std::ofstream file_;
    std::ostream* out_ = nullptr;
};

bool saveImage(const std::string& path, const std::vector<std::uint8_t>& image) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    // Flushing before the check makes a write that fails late, as on a full disk, count as
    // failure. A file that did not open also ends here as false, since writes to a failed stream
    // do nothing.
    return static_cast<bool>(out.flush());
}

// Waits until the master has something to read or a stop signal came. The stop
// signals stay blocked except while waiting, so none slips in unnoticed.
bool waitForInput(int fd, const sigset_t& waitMask) {
    pollfd p{fd, POLLIN | POLLPRI, 0};
#ifdef __linux__
    // ppoll swaps in waitMask and starts waiting as one step. With a separate unblock and poll, a
    // signal landing between the two would set the flag and the wait could still sleep on without
    // end.
    const int n = ::ppoll(&p, 1, nullptr, &waitMask);
#else
    (void)waitMask;
    // Signals are not blocked on this branch, so one can arrive just before the poll; the timeout
    // lets the loop see the flag about 100 ms later at most.
    const int n = ::poll(&p, 1, 100);
#endif
    // A timeout gives 0 and an interrupted wait gives -1; both count as no input, which sends the
    // caller back to test stopRequested.
    return n > 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* home = std::getenv("HOME");
    const tarvo::SimOptionsResult parsed =
        tarvo::parseSimOptions({argv + 1, argv + argc}, home != nullptr ? home : "");
    if (!parsed.error.empty()) {
        std::cerr << "tarvo-keypad-sim: " << parsed.error << "\nTry tarvo-keypad-sim --help.\n";
        return 2;
    }
    const tarvo::SimOptions& options = parsed.options;
    if (options.help) {
        std::cout << tarvo::simUsage();
        return 0;
    }

    Log log(options);
    if (!log.opened()) {
        std::cerr << "tarvo-keypad-sim: cannot open the log file " << options.logFile << "\n";
        return 1;
    }

    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    sigset_t stopSignals;
    sigset_t waitMask;
    // On Linux the later sigprocmask call fills waitMask with the mask from before the blocking,
    // which is what ppoll restores while it waits.
    sigemptyset(&stopSignals);
    sigemptyset(&waitMask);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
#ifdef __linux__
    ::sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
#endif

    tarvo::PseudoTerminal pty;
    if (!pty.ok()) {
        std::cerr << "tarvo-keypad-sim: " << pty.error() << "\n";
        return 1;
    }
    tarvo::PortLink link;
    if (!options.linkPath.empty()) {
        std::string error;
        if (!link.create(options.linkPath, pty.slavePath(), error)) {
            std::cerr << "tarvo-keypad-sim: " << error << "\n";
            return 1;
        }
        if (!link.replacedTarget().empty()) {
            // A simulator before this one was killed and left its link behind.
            std::cerr << "tarvo-keypad-sim: replaced the stale link " << options.linkPath
                      << " (it pointed to " << link.replacedTarget() << ")\n";
        }
        log.line("link " + options.linkPath + " -> " + pty.slavePath());
    }
    // Printed only once the link exists, and flushed at once, so a script reading this line can go
    // on to open either path.
    std::cout << pty.slavePath() << std::endl;

    tarvo::KeypadSimulator sim(options.keypad);
    const auto delay = std::chrono::milliseconds(options.replyDelayMs);
    bool done = false;
    while (!done && stopRequested == 0) {
        if (!waitForInput(pty.masterFd(), waitMask))
            continue;
        const tarvo::PseudoTerminal::Input input = pty.read();
        if (input.failed) {
            std::cerr << "tarvo-keypad-sim: the terminal cannot be read any more\n";
            return 1;
        }
        // Bytes go in one at a time because each may call for its own reply, hang-up or saved
        // image. Leaving this loop early drops the rest of the read.
        for (std::uint8_t byte : input.bytes) {
            const tarvo::KeypadResponse r = sim.receive(byte);
            log.drain(sim);
            if (r.hangUp) {
                pty.hangUp();
                done = true;
                break;
            }
            if (!r.bytes.empty()) {
                if (delay.count() > 0)
                    std::this_thread::sleep_for(delay);
                if (!pty.write(r.bytes))
                    log.line("reply dropped: nobody reads the terminal");
            }
            // The reply has gone out by now, so a slow disk does not hold it up. A later download
            // overwrites the image, and a failed save leaves the simulator running.
            if (r.downloadCompleted && !options.saveImage.empty()) {
                if (saveImage(options.saveImage, sim.image()))
                    log.line("image saved to " + options.saveImage);
                else
                    std::cerr << "tarvo-keypad-sim: cannot write " << options.saveImage << "\n";
            }
            // A reboot before any completed download does not end a --once run.
            if (options.once && r.rebooted && sim.downloads() > 0) {
                done = true;
                break;
            }
        }
        if (input.purged && !done) {
            sim.portPurged();
            log.drain(sim);
        }
    }
    log.line(stopRequested != 0 ? "stopped by a signal" : "finished");
    return 0;
}
