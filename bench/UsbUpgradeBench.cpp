// A firmware upgrade with k non-blank blocks through the HID link and the
// stand-in hidapi library, on real time. The figure that matters is "ratio":
// wall time over the sum of the pauses the upgrade itself asks for on its own
// thread, the least time the protocol allows.
#include "common/Clock.h"
#include "loader/records/FirmwareImage.h"
#include "loader/records/KeypadIdentification.h"
#include "loader/usb/Bootloader.h"
#include "loader/usb/HidLink.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace tarvo;

// Real time that also adds up the pauses asked for by the upgrade's thread; the
// worker threads' pauses overlap with those and are not counted.
class MeasuringClock final : public Clock {
  public:
    std::int64_t now() const override { return real_.now(); }
    void sleep(std::int64_t ms) override {
        if (std::this_thread::get_id() == owner_ && ms > 0)
            asked_ += ms;
        real_.sleep(ms);
    }
    std::int64_t asked() const { return asked_; }

  private:
    RealClock real_;
    std::thread::id owner_ = std::this_thread::get_id();
    std::int64_t asked_ = 0;
};

FirmwareImage ImageWithBlocks(int blocks) {
    FirmwareImage image;
    image.bytes.fill(0xFF);
    for (int b = 0; b < blocks; ++b)
        for (int i = 0; i < 512; ++i)
            image.bytes[0x2000 + 512 * b + i] = static_cast<std::uint8_t>(b + i);
    image.version = 0x12;
    return image;
}

void BM_FirmwareUpgrade(benchmark::State& state) {
    setenv("TARVO_HIDAPI_LIBRARY", TARVO_FAKEHID_PATH, 1);
    const FirmwareImage image = ImageWithBlocks(static_cast<int>(state.range(0)));
    double wallMs = 0;
    double askedMs = 0;
    for (auto _ : state) {
        MeasuringClock clock;
        KeypadIdentification identification;
        HidLink link(clock, identification);
        Bootloader bootloader(link, clock, {});
        if (link.FindHidDevice(false, false) < 0) {
            state.SkipWithError("the stand-in bootloader was not found");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const int result = bootloader.UpgradeFirmware(image);
        const auto end = std::chrono::steady_clock::now();
        if (result != kUpgradeOk) {
            state.SkipWithError("the upgrade failed");
            return;
        }
        wallMs += std::chrono::duration<double, std::milli>(end - start).count();
        askedMs += static_cast<double>(clock.asked());
        link.UnbindHidLibraries();
    }
    state.counters["least_ms"] = askedMs / static_cast<double>(state.iterations());
    state.counters["ratio"] = wallMs / askedMs;
}

} // namespace

BENCHMARK(BM_FirmwareUpgrade)
    ->Arg(0)
    ->Arg(2)
    ->Arg(8)
    ->Arg(32)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
