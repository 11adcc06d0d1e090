// The undo history's memory and time: 1,000 typed codes, each one step, and a
// step that changes every key, on a definition with 60 codes on every key.
// The counters give the bytes a step takes and those of the whole history.
#include "editor/model/EditHistory.h"
#include "editor/model/KeypadClass.h"

#include <benchmark/benchmark.h>

namespace tarvo {
namespace {

constexpr int kTypedSteps = 1000;

void FillKeys(TKeypadClass& keypad) {
    for (std::uint8_t key = 0; key < kKeyCount; ++key) {
        keypad.setKey(key);
        std::int32_t position = 0;
        for (int i = 0; i < 60; ++i)
            keypad.InsertByte(position, 'a' + (key + i) % 26);
    }
    keypad.setKey(0);
}

// Records one step as the editor does: the state before, the change, the
// state after kept for the next step.
template <typename Change>
void RecordStep(EditHistory& history, DefinitionState& before, TKeypadClass& keypad,
                const Change& change) {
    change();
    history.Record("Insert 'Right Shift Down'", before, {}, keypad, 24, {});
    before = CaptureDefinition(keypad, 24);
}

void BM_ThousandTypedCodes(benchmark::State& state) {
    std::size_t historyBytes = 0;
    std::size_t lastStepBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TKeypadClass keypad;
        FillKeys(keypad);
        EditHistory history;
        DefinitionState before = CaptureDefinition(keypad, 24);
        state.ResumeTiming();
        for (int i = 0; i < kTypedSteps; ++i) {
            RecordStep(history, before, keypad, [&] {
                keypad.setKey(static_cast<std::uint8_t>(i % kKeyCount));
                std::int32_t position = i % 50;
                keypad.InsertByte(position, 'a' + i % 26);
            });
        }
        historyBytes = history.MemoryBytes();
        lastStepBytes = history.StepMemoryBytes(history.StepCount() - 1);
        benchmark::DoNotOptimize(historyBytes);
    }
    state.counters["history_bytes"] = static_cast<double>(historyBytes);
    state.counters["bytes_per_step"] = static_cast<double>(historyBytes) / kTypedSteps;
    state.counters["typed_step_bytes"] = static_cast<double>(lastStepBytes);
}
BENCHMARK(BM_ThousandTypedCodes)->Unit(benchmark::kMillisecond);

void BM_StepOnEveryKey(benchmark::State& state) {
    std::size_t stepBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TKeypadClass keypad;
        FillKeys(keypad);
        EditHistory history;
        DefinitionState before = CaptureDefinition(keypad, 24);
        state.ResumeTiming();
        RecordStep(history, before, keypad, [&] {
            for (std::uint8_t key = 0; key < kKeyCount; ++key) {
                keypad.setKey(key);
                std::int32_t position = 0;
                keypad.InsertByte(position, 'z');
            }
        });
        history.Undo(keypad);
        history.Redo(keypad);
        stepBytes = history.StepMemoryBytes(0);
        benchmark::DoNotOptimize(stepBytes);
    }
    state.counters["step_bytes"] = static_cast<double>(stepBytes);
}
BENCHMARK(BM_StepOnEveryKey)->Unit(benchmark::kMicrosecond);

// Every key replaced by another's whole record, as a paste over each would:
// the largest step a single action makes.
void BM_EveryKeyReplaced(benchmark::State& state) {
    std::size_t stepBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TKeypadClass keypad;
        FillKeys(keypad);
        EditHistory history;
        DefinitionState before = CaptureDefinition(keypad, 24);
        state.ResumeTiming();
        RecordStep(history, before, keypad, [&] {
            for (std::uint8_t key = 0; key < kKeyCount; ++key) {
                TKeyDataRec record;
                for (std::size_t i = 0; i < 60; ++i)
                    record.Macro[1].Values[i] = 'A' + static_cast<std::int32_t>(i % 26);
                record.Macro[1].Name = "pasted key " + std::to_string(key);
                keypad.setKeyData(key, record);
            }
        });
        stepBytes = history.StepMemoryBytes(0);
        benchmark::DoNotOptimize(stepBytes);
    }
    state.counters["step_bytes"] = static_cast<double>(stepBytes);
}
BENCHMARK(BM_EveryKeyReplaced)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tarvo

BENCHMARK_MAIN();
