// The main program's IO cycle on the scripted driver: with all four links full (every input area
// full, every output link given exactly its per-cycle cap), idle, and with full inputs only; and
// full with every MIDI event reaching slot 1 (local control on, global channel 1), where the board's
// cleared settings route none; and full with the DSP area holding the sequencer's play positions.
#include <benchmark/benchmark.h>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "tests/Support/FullLoadCycle.h"
#include "tests/Support/IOCycleBoard.h"

namespace {

using UC::TestSupport::IOCycleBoard;

void FullLoad(benchmark::State& ioState)
{
    IOCycleBoard& board = IOCycleBoard::Instance();
    for (auto _ : ioState) {
        ioState.PauseTiming();
        board.Drain();
        UC::TestSupport::QueueFullInputs(*board.driver);
        UC::TestSupport::PostCappedOutputs(*board.lowLevel);
        ioState.ResumeTiming();
        board.io->RunCycle();
    }
}

// Every link full, the DSP area holding the current slot's play positions.
void FullPlayPositions(benchmark::State& ioState)
{
    IOCycleBoard& board = IOCycleBoard::Instance();
    static const std::vector<uint8_t> kPositions =
        UC::TestSupport::FullPlayPositionArea(static_cast<uint8_t>(UC::CPresetManager::GetCurrentSlot()));
    for (auto _ : ioState) {
        ioState.PauseTiming();
        board.Drain();
        UC::TestSupport::QueueFullInputs(*board.driver, &kPositions);
        UC::TestSupport::PostCappedOutputs(*board.lowLevel);
        ioState.ResumeTiming();
        board.io->RunCycle();
    }
}

void FullLoadRouted(benchmark::State& ioState)
{
    using UC::CPresetManager;
    std::atomic<int16_t>& local = *UC::CGlobalSettings::GetSystemParameterAddress(UC::kSystemKindMidi,
                                                                                  CPresetManager::kMidiLocalControlIndex);
    std::atomic<int16_t>& channel = *UC::CGlobalSettings::GetSystemParameterAddress(UC::kSystemKindMidi,
                                                                                    CPresetManager::kMidiGlobalChannelIndex);
    const int16_t oldLocal = local;
    const int16_t oldChannel = channel;
    local = 1;
    channel = 1;
    FullLoad(ioState);
    local = oldLocal;
    channel = oldChannel;
}

void Idle(benchmark::State& ioState)
{
    IOCycleBoard& board = IOCycleBoard::Instance();
    for (auto _ : ioState) {
        ioState.PauseTiming();
        board.Drain();
        ioState.ResumeTiming();
        board.io->RunCycle();
    }
}

void FullInputRecord(benchmark::State& ioState)
{
    IOCycleBoard& board = IOCycleBoard::Instance();
    for (auto _ : ioState) {
        ioState.PauseTiming();
        board.Drain();
        UC::TestSupport::QueueFullInputs(*board.driver);
        ioState.ResumeTiming();
        board.io->RunCycle();
    }
}

BENCHMARK(FullLoad)->Name("IOCycle/FullLoad");
BENCHMARK(FullLoadRouted)->Name("IOCycle/FullLoadRouted");
BENCHMARK(FullPlayPositions)->Name("IOCycle/FullPlayPositions");
BENCHMARK(Idle)->Name("IOCycle/Idle");
BENCHMARK(FullInputRecord)->Name("IOCycle/FullInputRecord");

}  // namespace

BENCHMARK_MAIN();
