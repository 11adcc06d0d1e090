// Load, save and export of a full definition: 48 keys, 96 macros of 100 bytes
// with names, on the files of a temporary folder.
#include "common/SettingsFolder.h"
#include "editor/files/DefinitionFile.h"
#include "editor/files/FileIO.h"
#include "editor/files/LayoutOnlyWindow.h"
#include "editor/files/UserDataImage.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

namespace tarvo {
namespace {

// Selects each key and level pair in turn, then inserts into the macro of that selection. With the
// delay of 3 bytes, the LED command of 2 and 95 letters, a macro comes to 3 + 2 + 95 = 100 bytes.
void FillFullDefinition(TKeypadClass& keypad) {
    for (int key = 0; key < kKeyCount; ++key) {
        for (int level = 0; level < kLevelCount; ++level) {
            keypad.setKey(static_cast<std::uint8_t>(key));
            keypad.setLevel(static_cast<std::uint8_t>(level));
            std::int32_t position = 0;
            keypad.InsertByte(position, 0x1000 + key); // a delay, 3 bytes
            keypad.InsertByte(position, 0x400A);       // an LED command, 2 bytes
            // The start letter shifts with the key, so neighbouring keys hold different text: key
            // 0 begins with 'a', key 1 with 'b', and key 26 with 'a' again.
            for (int i = 0; i < 95; ++i)
                keypad.InsertByte(position, 'a' + (key + i) % 26);
            // Only the first level repeats, so the definition holds both values of the flag.
            keypad.setCanAutoRepeat(level == 0);
            keypad.SetMacroName("Macro for key " + std::to_string(key) + " level " +
                                std::to_string(level + 1));
        }
    }
}

// A folder with a saved full definition and a loader settings file.
struct Setup {
    // Runs after the member initializers below, so files and definition are ready to use here. The
    // model must be filled before the save, or the benchmarks would load a file without macros.
    Setup() {
        static_cast<void>(settings.create());
        test::writeBytes(settings.loaderSettingsFile(),
                         "[Com Port Configuration]\r\nComPort=3\r\n");
        FillFullDefinition(keypad);
        static_cast<void>(files.SaveDefinitionFile(definition));
    }
    // Declaration order matters: settings and definition take their paths from temp, and files is
    // built from keypad, window and settings.
    test::TempFolder temp;
    SettingsFolder settings{temp.path() + "/Documents"};
    TKeypadClass keypad;
    LayoutOnlyWindow window{48};
    FileIO files{keypad, window, settings};
    std::string definition = temp.file("full.ckd");
};

// Setup runs before the loop and stays out of the time. Each pass loads into the same model, which
// is already full.
void BM_LoadDefinition(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        const WarnedResult result = s.files.LoadDefinitionFile(s.definition);
        benchmark::DoNotOptimize(result.ok());
    }
}
BENCHMARK(BM_LoadDefinition)->Unit(benchmark::kMillisecond);

// Each pass saves over the file that Setup left, so no pass starts without an existing file.
void BM_SaveDefinition(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        const Result result = s.files.SaveDefinitionFile(s.definition);
        benchmark::DoNotOptimize(result.ok());
    }
}
BENCHMARK(BM_SaveDefinition)->Unit(benchmark::kMillisecond);

void BM_WriteUserDataImage(benchmark::State& state) {
    Setup s;
    const std::string hex = HexPathFor(s.definition);
    for (auto _ : state) {
        const WarnedResult result = s.files.WriteUserDataImage(hex);
        benchmark::DoNotOptimize(result.ok());
    }
}
BENCHMARK(BM_WriteUserDataImage)->Unit(benchmark::kMillisecond);

// The export of the command line: read the definition, note its level keys and
// write its image.
void BM_Export(benchmark::State& state) {
    Setup s;
    const std::string hex = HexPathFor(s.definition);
    for (auto _ : state) {
        // The load is timed here, unlike in BM_WriteUserDataImage, which writes from the model
        // Setup filled.
        static_cast<void>(s.files.LoadDefinitionFile(s.definition));
        s.files.NoteLevelKeys();
        const WarnedResult result = s.files.WriteUserDataImage(hex);
        benchmark::DoNotOptimize(result.ok());
    }
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

// Reading and writing the definition text alone, without the disk.
void BM_ReadDefinitionInMemory(benchmark::State& state) {
    Setup s;
    const std::string bytes = test::readBytes(s.definition);
    for (auto _ : state) {
        // A fresh model for each pass keeps one read from building on the last; making it counts
        // in the time, as does parsing the text.
        TKeypadClass keypad;
        const DefinitionReadResult read = ReadDefinition(IniFile::fromBytes(bytes), keypad);
        benchmark::DoNotOptimize(read.ok);
    }
}
BENCHMARK(BM_ReadDefinitionInMemory)->Unit(benchmark::kMillisecond);

void BM_WriteDefinitionInMemory(benchmark::State& state) {
    Setup s;
    const std::string bytes = test::readBytes(s.definition);
    for (auto _ : state) {
        // Parsed anew each pass, so the write meets the saved file's entries and not the previous
        // pass's result. This parse is part of the figure.
        IniFile ini = IniFile::fromBytes(bytes);
        WriteDefinition(ini, s.keypad, 48);
        const std::string text = ini.toBytes();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_WriteDefinitionInMemory)->Unit(benchmark::kMillisecond);

// The image alone, without the disk.
void BM_BuildImageText(benchmark::State& state) {
    TKeypadClass keypad;
    FillFullDefinition(keypad);
    for (auto _ : state) {
        const std::string text = HexFileText(UserDataImage(keypad, 48, {}));
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_BuildImageText)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tarvo

// Stands outside the namespaces because it defines the program's main, which runs the benchmarks
// registered above.
BENCHMARK_MAIN();
