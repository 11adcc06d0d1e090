// A whole download of a user data image (KeypadProtocol::WriteUserData) on real
// time, over the POSIX serial back end, to tarvo-keypad-sim on a pseudo-terminal.
// The figure that matters is "ratio": wall time over the least time that the
// protocol's own pauses and read time-outs allow with DownloadDelay 0.
//
// The 412-byte image runs by default (about 6 s). The 10012-byte image takes
// about 100 s and runs only when asked for:
//   bench_serial_download --large
//   bench_serial_download --large --benchmark_filter=/10012
#include "loader/files/UserDataFileReader.h"
#include "loader/serial/KeypadProtocol.h"
#include "loader/serial/SerialPort.h"
#include "loader/serial/SystemSerialDevice.h"
#include "tests/support/KeypadSimProcess.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace tarvo;

constexpr int kSmallImage = 412;
constexpr int kLargeImage = 10012;

// The least time of a download of n bytes with DownloadDelay 0:
// write start (3 paced bytes, pause 100), the 64-byte read that waits its whole
// 640 ms because the keypad sends nothing after the write start, 10 ms after
// each image byte, then pause 100, the write end (3 paced bytes), pause 100,
// the reboot (2 paced bytes) and pause 1000.
double LeastMs(int n) {
    return (3 * 10 + 100) + 640 + 10.0 * n + (100 + 3 * 10 + 100 + 2 * 10 + 1000);
}

// The 48-key image the editor writes for a new definition (412 bytes); the large
// one is the same with every macro block 100 bytes long, 9600 bytes more.
bool BuildImage(int size, UserDataBuffer& image) {
    UserDataBuffer plain;
    if (ReadUserDataFile(TARVO_TEST_DATA_DIR "/editor-files/new-48keys.hex", plain) != 48 ||
        plain.byteCount != kSmallImage)
        return false;
    if (size == kSmallImage) {
        image = plain;
        return true;
    }
    // Parameter record 40 01 n and its n bytes, then 48 key records
    // 40 02 k f2 f1 k, each followed by two macro blocks (length byte, bytes).
    const int parameters = 3 + plain.bytes[2];
    std::vector<std::uint8_t> out(plain.bytes.begin(), plain.bytes.begin() + parameters);
    const int block = (size - kSmallImage) / 96;
    for (int key = 0; key < 48; ++key) {
        const std::uint8_t* record = plain.bytes.data() + parameters + 8 * key;
        out.insert(out.end(), record, record + 6);
        for (int b = 0; b < 2; ++b) {
            out.push_back(static_cast<std::uint8_t>(block));
            for (int i = 0; i < block; ++i)
                out.push_back(static_cast<std::uint8_t>(0x04 + (key + i) % 40));
        }
    }
    if (static_cast<int>(out.size()) != size)
        return false;
    std::memcpy(image.bytes.data(), out.data(), out.size());
    image.byteCount = size;
    return true;
}

void BM_SerialDownload(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    UserDataBuffer image;
    if (!BuildImage(size, image)) {
        state.SkipWithError("the image could not be built");
        return;
    }
    test::TempFolder folder;
    test::KeypadSimProcess sim(TARVO_KEYPAD_SIM, {"--link", folder.file("ports/COM3")});
    if (!sim.Started()) {
        state.SkipWithError("the keypad simulator did not start");
        return;
    }

    RealClock clock;
    PortSettings settings{3, 9600, 8, kOneStopBit, kParityNone, 0};
    KeypadIdentification identification;
    SerialPort port(settings, clock, MakeSystemDeviceFactory(clock, folder.path()));
    int steps = 0;
    KeypadProtocol protocol(port, identification, image, {{}, [&steps] { ++steps; }, {}, {}, {}});

    double wallMs = 0;
    for (auto _ : state) {
        steps = 0;
        const auto start = std::chrono::steady_clock::now();
        const int result = protocol.WriteUserData();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (result != kExchangeDone || steps != size) {
            state.SkipWithError("the download failed");
            return;
        }
        state.SetIterationTime(took.count());
        wallMs += took.count() * 1000;
    }
    const double perRun = wallMs / static_cast<double>(state.iterations());
    state.counters["wall_ms"] = perRun;
    state.counters["least_ms"] = LeastMs(size);
    state.counters["ratio"] = perRun / LeastMs(size);
    state.counters["extra_us_per_byte"] = (perRun - LeastMs(size)) * 1000 / size;
}

} // namespace

int main(int argc, char** argv) {
    // --large adds the 10012-byte image (about 100 s a run).
    bool large = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--large") == 0)
            large = true;
        else
            args.push_back(argv[i]);
    }
    auto* bench = benchmark::RegisterBenchmark("BM_SerialDownload", BM_SerialDownload);
    bench->Arg(kSmallImage)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    if (large)
        bench->Arg(kLargeImage);

    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
