// The preset files on the simulated board: reading a program file (without and with its DSP
// messages), writing it, and the UI thread's whole loads (a multi of four such programs, a program
// of twenty modules and eighty connections, a multi of four of those), first and repeated, while
// the IO cycle runs and carries the load's messages to the DSP link. The files live under a
// temporary root.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchInstrument.h"

namespace {

using namespace UC;
using UC::Bench::IOCycleBoard;

constexpr int32_t kFirstProgram = 500;
constexpr int32_t kMultiNumber = 1004;

// Once: the instrument, a program of seven voice modules and three connections saved as programs
// 500 to 503 with their headers, and multi 1004 playing them in its four slots.
IOCycleBoard& Board()
{
    static IOCycleBoard& sBoard = [](IOCycleBoard& ioBoard) -> IOCycleBoard& {
        CProgramPreset& program = *CPresetManager::GetProgram(1);
        program.LoadProgramFile(nullptr, -1, true, false);
        program.AddModule(1, 0, 0, 1);
        program.AddModule(2, 3, 1, 1);
        program.AddModule(10, 0, 0, 2);
        program.AddModule(14, 0, 1, 0);
        program.AddModule(27, 0, 2, 0);
        program.GetConnections().CreateConnection(27, 0, 0, 10, 1, 8128, 0, 1);
        program.GetConnections().CreateConnection(27, 0, 1, 10, 1, 4064, 0, 0);
        program.GetConnections().CreateConnection(2, 1, 7, 1, 3, 16256, 0, 0);
        Bench::SaveFourAndMulti(program, kFirstProgram, kMultiNumber);
        Bench::DropDspPosts(ioBoard);
        return ioBoard;
    }(Bench::Instrument());
    return sBoard;
}

void ReadProgramFile(benchmark::State& ioState)
{
    Board();
    CProgramPreset& program = *CPresetManager::GetProgram(2);
    const std::string path = ProgramFilePath(kFirstProgram);
    for (auto _ : ioState)
        benchmark::DoNotOptimize(program.LoadProgramFile(path.c_str(), kFirstProgram, false, false));
}

void ReadProgramFileAndSend(benchmark::State& ioState)
{
    IOCycleBoard& board = Board();
    CProgramPreset& program = *CPresetManager::GetProgram(2);
    const std::string path = ProgramFilePath(kFirstProgram);
    for (auto _ : ioState) {
        ioState.PauseTiming();
        Bench::DropDspPosts(board);
        ioState.ResumeTiming();
        benchmark::DoNotOptimize(program.LoadProgramFile(path.c_str(), kFirstProgram, true, false));
    }
}

void WriteProgramFile(benchmark::State& ioState)
{
    Board();
    CProgramPreset& program = *CPresetManager::GetProgram(2);
    program.LoadProgramFile(ProgramFilePath(kFirstProgram).c_str(), kFirstProgram + 10, false, false);
    for (auto _ : ioState)
        benchmark::DoNotOptimize(program.Save());
}

// A load again of the preset loaded last: its own function, so that callgrind counts the loads
// after the first apart from it.
[[gnu::noinline]] void LoadAgain(int32_t inNumber)
{
    CPresetManager::LoadPreset(inNumber);
}

// The load runs as the UI thread does, on a thread of the virtual clock, while this thread runs the
// IO cycle until the load's messages are on the DSP link. With inRepeated the preset is loaded once
// before the count, and each load counted replaces the same preset.
void LoadPresetOnUiThread(benchmark::State& ioState, int32_t inNumber, bool inRepeated = false)
{
    IOCycleBoard& board = Board();
    if (inRepeated)
        Bench::RunOnUiThread(board, [inNumber] { CPresetManager::LoadPreset(inNumber); });
    int64_t cycles = 0;
    for (auto _ : ioState)
        cycles += Bench::RunOnUiThread(board, [inNumber, inRepeated] {
            if (inRepeated) {
                LoadAgain(inNumber);
                // A call, not a jump at the lambda's end: the ARM counter counts only calls.
                benchmark::ClobberMemory();
            } else
                CPresetManager::LoadPreset(inNumber);
        });
    ioState.counters["cycles"] = benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kAvgIterations);
}

void LoadMulti(benchmark::State& ioState)
{
    LoadPresetOnUiThread(ioState, kMultiNumber);
}

void LoadBigProgram(benchmark::State& ioState)
{
    LoadPresetOnUiThread(ioState, Bench::kBigProgram);
    const CProgramPreset& program = *CPresetManager::GetProgram(1);
    ioState.counters["modules"] = program.GetVoiceModuleCount();
    ioState.counters["connections"] = program.GetConnections().GetConnectionsNumber();
}

void LoadBigMulti(benchmark::State& ioState)
{
    LoadPresetOnUiThread(ioState, Bench::kBigMulti);
}

void LoadMultiAgain(benchmark::State& ioState)
{
    LoadPresetOnUiThread(ioState, kMultiNumber, true);
}

void LoadBigProgramAgain(benchmark::State& ioState)
{
    LoadPresetOnUiThread(ioState, Bench::kBigProgram, true);
}

void LoadBigMultiAgain(benchmark::State& ioState)
{
    LoadPresetOnUiThread(ioState, Bench::kBigMulti, true);
}

BENCHMARK(ReadProgramFile)->Name("ProgramFile/Read");
BENCHMARK(ReadProgramFileAndSend)->Name("ProgramFile/ReadAndSend");
BENCHMARK(WriteProgramFile)->Name("ProgramFile/Write");
// The load's own thread does the work: its time is the wall-clock time.
BENCHMARK(LoadMulti)->Name("Multi/Load")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadBigProgram)->Name("Program/LoadBig")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadBigMulti)->Name("Multi/LoadBig")->Unit(benchmark::kMillisecond)->UseRealTime();
// The loads after the first: three, each replacing the same preset.
BENCHMARK(LoadMultiAgain)->Name("Multi/LoadRepeated")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(LoadBigProgramAgain)->Name("Program/LoadBigRepeated")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(LoadBigMultiAgain)->Name("Multi/LoadBigRepeated")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
