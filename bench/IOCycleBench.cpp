// The main program's IO cycle on the scripted driver: with all four links full (every input area
// full, every output link given exactly its per-cycle cap), idle, and with full inputs only.
#include <benchmark/benchmark.h>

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
BENCHMARK(Idle)->Name("IOCycle/Idle");
BENCHMARK(FullInputRecord)->Name("IOCycle/FullInputRecord");

}  // namespace

BENCHMARK_MAIN();
