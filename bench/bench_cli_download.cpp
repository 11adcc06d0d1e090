// The command line's download (TarvoLoad --cli FILE) on real time: reading the
// file, the identification and the download of the 412-byte image, over the
// POSIX serial back end to tarvo-keypad-sim on a pseudo-terminal, with the
// command line's view, its stoppable devices and its stop signal count in
// place. The figure that matters is "ratio": wall time over the least time that
// the protocol's own pauses and read time-outs allow with DownloadDelay 0.
//
// That least time is measured, not written down: every pause goes through the
// run's clock, which adds them up, and the one read that waits its whole
// time-out is the 64-byte read after the write start (640 ms; the keypad sends
// nothing then).
//
// Two runs: standard output as a pipe (a line at every tenth), written to
// /dev/null, and as a terminal (the progress line redrawn), written to a
// pseudo-terminal that a thread reads as a terminal would, so every redraw
// costs what it costs there: a write and a wake-up of the reader. And the
// view's share of each byte alone (BM_ProgressStep), the same two ways, over a
// 10012-byte download.
#include "common/Clock.h"
#include "common/SettingsFolder.h"
#include "loader/cli/CliView.h"
#include "loader/cli/LoaderCli.h"
#include "loader/serial/SystemSerialDevice.h"
#include "tests/support/KeypadSimProcess.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace tarvo;

constexpr int kImageBytes = 412;
// The 64-byte read after the write start waits its whole time-out.
constexpr double kWriteStartReadMs = 640;

// Real time that adds up the pauses asked of it.
class PauseCountingClock final : public Clock {
  public:
    std::int64_t now() const override { return real_.now(); }
    void sleep(std::int64_t ms) override {
        paused_ += ms > 0 ? ms : 0;
        real_.sleep(ms);
    }
    std::int64_t paused() const { return paused_; }
    void reset() { paused_ = 0; }

  private:
    RealClock real_;
    std::int64_t paused_ = 0;
};

// A pseudo-terminal whose other end a thread reads and drops, as a terminal
// reads what a program writes.
class DrainedTerminal {
  public:
    DrainedTerminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            return;
        if (const char* name = ::ptsname(master_))
            path_ = name;
        // An end of its own keeps the terminal from hanging up between runs.
        keeper_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
        reader_ = std::thread([this] {
            char buffer[4096];
            while (!stop_) {
                pollfd ready{master_, POLLIN, 0};
                if (::poll(&ready, 1, 50) > 0 && ::read(master_, buffer, sizeof buffer) < 0)
                    break;
            }
        });
    }
    ~DrainedTerminal() {
        stop_ = true;
        if (reader_.joinable())
            reader_.join();
        if (keeper_ >= 0)
            ::close(keeper_);
        if (master_ >= 0)
            ::close(master_);
    }
    DrainedTerminal(const DrainedTerminal&) = delete;
    DrainedTerminal& operator=(const DrainedTerminal&) = delete;

    const std::string& path() const { return path_; }

  private:
    int master_ = -1;
    int keeper_ = -1;
    std::string path_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

void BM_CliDownload(benchmark::State& state) {
    const bool terminal = state.range(0) != 0;
    test::TempFolder documents;
    const SettingsFolder folder(documents.path());
    std::filesystem::create_directories(folder.portsFolder());
    {
        std::ofstream settings(folder.loaderSettingsFile(), std::ios::binary);
        settings << "[Com Port Configuration]\r\nComPort=3\r\nBaudRate=9600\r\n";
    }
    const std::string image = TARVO_TEST_DATA_DIR "/editor-files/new-48keys.hex";
    test::KeypadSimProcess sim(TARVO_KEYPAD_SIM, {"--link", folder.portsFolder() + "/COM3"});
    if (!sim.Started()) {
        state.SkipWithError("the keypad simulator did not start");
        return;
    }

    PauseCountingClock clock;
    std::atomic<int> interrupts{0};
    std::atomic<int> stopSignal{0};
    CliSystem system{
        clock,
        documents.path(),
        [&clock](const std::string& settingsFolder) {
            return MakeSystemDeviceFactory(clock, settingsFolder);
        },
        [](int comPort, const std::string& settingsFolder) {
            return SystemPortDevice(comPort, settingsFolder);
        },
        false,
        terminal,
        &interrupts,
        &stopSignal,
    };

    DrainedTerminal screen;
    if (terminal && screen.path().empty()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    double wallMs = 0;
    double leastMs = 0;
    for (auto _ : state) {
        std::ofstream out(terminal ? screen.path() : std::string("/dev/null"));
        std::ostringstream err;
        std::istringstream in;
        clock.reset();
        const auto start = std::chrono::steady_clock::now();
        const int status = RunLoaderCli({"--cli", image}, system, out, err, in);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (status != kExitSucceeded) {
            const std::string why =
                "the download failed with exit status " + std::to_string(status) + ": " + err.str();
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(took.count());
        wallMs += took.count() * 1000;
        leastMs += static_cast<double>(clock.paused()) + kWriteStartReadMs;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["wall_ms"] = wallMs / runs;
    state.counters["least_ms"] = leastMs / runs;
    state.counters["ratio"] = wallMs / leastMs;
    state.counters["extra_us_per_byte"] = (wallMs - leastMs) / runs * 1000 / kImageBytes;
}

// The command line's share of each byte alone: a progress step of the view,
// on the terminal (redrawn) and in a pipe, with the real clock.
void BM_ProgressStep(benchmark::State& state) {
    const bool terminal = state.range(0) != 0;
    constexpr int kBytes = 10012;
    DrainedTerminal screen;
    std::ofstream out(terminal ? screen.path() : std::string("/dev/null"));
    std::ofstream err("/dev/null");
    std::istringstream in;
    RealClock clock;
    std::int64_t steps = 0;
    for (auto _ : state) {
        CliView view(out, err, in, CliAnswers::No, false, {terminal, false, &clock, nullptr});
        view.setProgressPosition(0);
        view.setProgressMaximum(kBytes);
        view.setProgressUnit("bytes");
        for (int i = 0; i < kBytes; ++i)
            view.stepProgress();
        view.setWaitCursor(false);
        steps += kBytes;
    }
    state.counters["ns_per_step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ProgressStep)->ArgName("terminal")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_CliDownload)
    ->ArgName("terminal")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
