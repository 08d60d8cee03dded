// The preset files on the simulated board: reading a program file (without and with its DSP
// messages), writing it, and loading a multi of four such programs while the IO cycle runs and
// carries the load's messages to the DSP link. The files live under a temporary root.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/SettingsFileWriter.h"
#include "LowLevel/ThreadOwnership.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Paths.h"
#include "SharedSources/CommandCode.h"
#include "tests/Support/IOCycleBoard.h"

namespace {

using namespace UC;
using UC::TestSupport::IOCycleBoard;

constexpr int32_t kFirstProgram = 500;
constexpr int32_t kMultiNumber = 1004;
const std::vector<uint8_t> kReadyToLoad = {CommandCode_PROG_READY_TO_LOAD, 0x0F, 0, 0};
const std::vector<uint8_t> kPresetLoaded = {CommandCode_PRESET_LOADED, 0, 0, 0};

// The program reader as the preset manager's loader of slot programs.
int32_t LoadSlotProgram(CProgramPreset& ioProgram, const char* inPath, int32_t inNumber, bool inSendToDsp, int32_t inKeepInfo)
{
    return ioProgram.LoadProgramFile(inPath, inNumber, inSendToDsp, inKeepInfo != 0);
}

void DropDspPosts(IOCycleBoard& ioBoard)
{
    IOMessageRing& ring = ioBoard.lowLevel->GetRing(IODRIVER_DSP_LINK);
    int link = 0;
    const uint8_t* data = nullptr;
    int length = 0;
    bool scheduled = false;
    while (ring.PeekData(&link, &data, &length, &scheduled) == 0)
        ring.Pop();
}

// Once: the root, a program of seven voice modules and three connections saved as programs 500 to
// 503 with their headers, and multi 1004 playing them in its four slots.
IOCycleBoard& Board()
{
    static IOCycleBoard& sBoard = [](IOCycleBoard& ioBoard) -> IOCycleBoard& {
        char root[] = "/tmp/rz-bench-XXXXXX";
        const std::string path = mkdtemp(root) ? root : "/tmp/rz-bench";
        for (const char* folder : {"/mnt/DataFiles/Programs", "/mnt/DataFiles/Multis", "/mnt/DataFiles/MidiMappings"})
            std::filesystem::create_directories(path + folder);
        Platform::SetRoot(path);
        SetThreadAssertionsEnabled(false);
        CGlobalSettings::mLoadDone = 1;
        CGlobalSettings::SetLowLevelIOMgr(ioBoard.lowLevel.get());
        CPresetManager::SetProgramFileLoader(LoadSlotProgram);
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
        uint8_t image[MAX_MULTI_SIZE];
        CPresetManager::MakeDefaultMultiImage(image, sizeof image, nullptr);
        uint8_t* info = image + CPresetManager::kMultiMagicSize;
        for (int32_t slot = 0; slot < 4; ++slot) {
            program.SaveAs(kFirstProgram + slot, "Bench", 3, "Bench");
            uint8_t* header = CPresetManager::GetProgramInfo(kFirstProgram + slot);
            std::memcpy(header + kProgramInfoUID, program.GetProgramInfo().GetUid(), kPresetUIDBytes);
            CPresetManager::SetMultiSlotProgram(info, slot, kFirstProgram + slot);
            std::memcpy(info + kMultiInfoSlotUIDs + kPresetUIDBytes * slot, header + kProgramInfoUID, kPresetUIDBytes);
        }
        WriteWholeFile(MultiFilePath(kMultiNumber - 1000).c_str(), image, CPresetManager::kMultiFileSize);
        DropDspPosts(ioBoard);
        return ioBoard;
    }(IOCycleBoard::Instance());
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
        DropDspPosts(board);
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

// The load runs as the UI thread does, on a thread of the virtual clock; this thread runs the IO
// cycle, with the DSPs answering ready for every slot, and moves the clock 10 ms a cycle until the
// load is done and its messages are on the link; then the DSPs end the load.
void LoadMulti(benchmark::State& ioState)
{
    IOCycleBoard& board = Board();
    int64_t cycles = 0;
    for (auto _ : ioState) {
        std::atomic<bool> registered{false};
        std::atomic<bool> done{false};
        std::thread ui([&] {
            Platform::Host::RegisterCurrentThread();
            registered = true;
            CPresetManager::LoadPreset(kMultiNumber);
            Platform::Host::UnregisterCurrentThread();
            done = true;
        });
        while (!registered)
            std::this_thread::yield();
        while (!done || board.lowLevel->GetRing(IODRIVER_DSP_LINK).Count() > 0 || board.io->GetSchedDspFifo().Count() > 0) {
            // The DSPs are ready for every slot, so that the scheduled messages go out.
            board.driver->QueueInput(IODRIVER_DSP_LINK, kReadyToLoad);
            board.io->RunCycle();
            board.Drain();
            Platform::Host::AdvanceBy(10 * Platform::kNsPerMs);
            ++cycles;
        }
        ui.join();
        // The DSPs' end of the load.
        board.driver->QueueInput(IODRIVER_DSP_LINK, kPresetLoaded);
        board.io->RunCycle();
        board.Drain();
    }
    ioState.counters["cycles"] = benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kAvgIterations);
}

BENCHMARK(ReadProgramFile)->Name("ProgramFile/Read");
BENCHMARK(ReadProgramFileAndSend)->Name("ProgramFile/ReadAndSend");
BENCHMARK(WriteProgramFile)->Name("ProgramFile/Write");
// The load's own thread does the work: its time is the wall-clock time.
BENCHMARK(LoadMulti)->Name("Multi/Load")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
