// The instrument for the benchmarks of the UI thread: the IO thread over the scripted driver, the
// LCD, the pages built as at start-up, all under a temporary root; programs of twenty modules and
// eighty connections saved as files, and loads run on a UI thread while the IO cycle carries their
// DSP messages.
#pragma once

#include <stdlib.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Board/Soc/FrameBuffer.h"
#include "Generated/KALVEX/ModuleConnectionLists.h"
#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SettingsFileWriter.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/DrawEngine.h"
#include "LowLevel/ThreadOwnership.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Paths.h"
#include "SharedSources/CommandCode.h"
#include "ZantrelLibAudioV2/Common/Connections/ConnectionPortTables.h"
#include "tests/Support/IOCycleBoard.h"

namespace UC {
namespace Bench {

using TestSupport::IOCycleBoard;

// The big programs: 20 voice modules, 80 connections, saved as kBigProgram and the three after it;
// kBigMulti plays them in its four slots.
constexpr int32_t kBigProgram = 510;
constexpr int32_t kBigMulti = 1005;
constexpr int32_t kBigModules = 20;
constexpr int32_t kBigConnections = 80;

inline void DropDspPosts(IOCycleBoard& ioBoard)
{
    IOMessageRing& ring = ioBoard.lowLevel->GetRing(IODRIVER_DSP_LINK);
    int link = 0;
    const uint8_t* data = nullptr;
    int length = 0;
    bool scheduled = false;
    while (ring.PeekData(&link, &data, &length, &scheduled) == 0)
        ring.Pop();
}

// The program reader as the preset manager's loader of slot programs.
inline int32_t LoadSlotProgram(CProgramPreset& ioProgram, const char* inPath, int32_t inNumber, bool inSendToDsp,
                               int32_t inKeepInfo)
{
    return ioProgram.LoadProgramFile(inPath, inNumber, inSendToDsp, inKeepInfo != 0);
}

// inWork on a UI thread of the virtual clock; this thread runs the IO cycle, the DSPs answering
// ready for every slot, and moves the clock 10 ms a cycle until the work is done and its messages
// are on the link; then the DSPs end the load. Answers the number of cycles.
inline int64_t RunOnUiThread(IOCycleBoard& ioBoard, const std::function<void()>& inWork)
{
    static const std::vector<uint8_t> kReadyToLoad = {CommandCode_PROG_READY_TO_LOAD, 0x0F, 0, 0};
    static const std::vector<uint8_t> kPresetLoaded = {CommandCode_PRESET_LOADED, 0, 0, 0};
    int64_t cycles = 0;
    std::atomic<bool> registered{false};
    std::atomic<bool> done{false};
    std::thread ui([&] {
        Platform::Host::RegisterCurrentThread();
        registered = true;
        inWork();
        Platform::Host::UnregisterCurrentThread();
        done = true;
    });
    while (!registered)
        std::this_thread::yield();
    while (!done || ioBoard.lowLevel->GetRing(IODRIVER_DSP_LINK).Count() > 0 || ioBoard.io->GetSchedDspFifo().Count() > 0) {
        ioBoard.driver->QueueInput(IODRIVER_DSP_LINK, kReadyToLoad);
        ioBoard.io->RunCycle();
        ioBoard.Drain();
        Platform::Host::AdvanceBy(10 * Platform::kNsPerMs);
        ++cycles;
    }
    ui.join();
    ioBoard.driver->QueueInput(IODRIVER_DSP_LINK, kPresetLoaded);
    ioBoard.io->RunCycle();
    ioBoard.Drain();
    return cycles;
}

// Program 1 saved as inFirst and the three numbers after it, each with its header, and multi
// inMulti playing them in its four slots.
inline void SaveFourAndMulti(CProgramPreset& ioProgram, int32_t inFirst, int32_t inMulti)
{
    uint8_t image[MAX_MULTI_SIZE];
    CPresetManager::MakeDefaultMultiImage(image, sizeof image, nullptr);
    uint8_t* info = image + CPresetManager::kMultiMagicSize;
    for (int32_t slot = 0; slot < 4; ++slot) {
        ioProgram.SaveAs(inFirst + slot, "Bench", 3, "Bench");
        uint8_t* header = CPresetManager::GetProgramInfo(inFirst + slot);
        std::memcpy(header + kProgramInfoUID, ioProgram.GetProgramInfo().GetUid(), kPresetUIDBytes);
        CPresetManager::SetMultiSlotProgram(info, slot, inFirst + slot);
        std::memcpy(info + kMultiInfoSlotUIDs + kPresetUIDBytes * slot, header + kProgramInfoUID, kPresetUIDBytes);
    }
    WriteWholeFile(MultiFilePath(inMulti - 1000).c_str(), image, CPresetManager::kMultiFileSize);
}

// The default program with the first voice modules that can be added, up to kBigModules, and the
// first kBigConnections connections between them that the lists accept, each output feeding at most
// two inputs so that they spread over the modules.
inline void BuildBigProgram(CProgramPreset& ioProgram)
{
    ioProgram.LoadProgramFile(nullptr, -1, true, false);
    std::vector<int32_t> modules;
    for (int32_t id = 1; id < MAX_MODULE_ID && ioProgram.GetVoiceModuleCount() < kBigModules; ++id)
        if (!ioProgram.IsModulePresent(id))
            ioProgram.AddModule(id, 0, -1, -1);
    for (int32_t id = 1; id < MAX_MODULE_ID; ++id)
        if (ioProgram.IsModulePresent(id))
            modules.push_back(id);
    GUIConnectionManager& connections = ioProgram.GetConnections();
    for (int32_t source : modules) {
        const ModuleKind sourceKind = ModulesConf::GetModuleKind(source);
        for (int32_t output = 0; output < GetModuleOutputCount(sourceKind); ++output) {
            int32_t fed = 0;
            for (int32_t destination : modules) {
                const ModuleKind kind = ModulesConf::GetModuleKind(destination);
                for (int32_t input = 0; destination != source && fed < 2 && input < GetModuleInputCount(kind); ++input) {
                    if (connections.GetConnectionsNumber() >= kBigConnections)
                        return;
                    if (GetModuleInputType(kind, input) >= 0 &&
                        connections.CreateConnection(source, output, 0, destination, input, 4064, 0, 1) >= 0)
                        ++fed;
                }
            }
        }
    }
}

// Once a process: the root, the instrument's start-up of the UI (settings, parameters, pages on
// the LCD), and the big programs and multi on file.
inline IOCycleBoard& Instrument()
{
    static IOCycleBoard& sBoard = [](IOCycleBoard& ioBoard) -> IOCycleBoard& {
        char root[] = "/tmp/rz-bench-XXXXXX";
        const std::string path = mkdtemp(root) ? root : "/tmp/rz-bench";
        for (const char* folder :
             {"/mnt/DataFiles/Programs", "/mnt/DataFiles/Multis", "/mnt/DataFiles/MidiMappings", "/mnt/DataFiles/Seq"})
            std::filesystem::create_directories(path + folder);
        Platform::SetRoot(path);
        // The pattern banks a fresh root lacks, with default patterns, before anything reads them.
        const std::vector<uint8_t> bank(SequenceManager::kBankFileBytes);
        for (int32_t b = 0; b < SequenceManager::kBankCount; ++b)
            WriteWholeFile(SequenceManager::GetBankFilePath(b).c_str(), bank.data(), bank.size());
        SequenceManager::GetInstance()->ResetAllBanks();
        SetThreadAssertionsEnabled(false);
        static Board::CFrameBuffer sLcd;
        sLcd.Install();
        CGlobalSettings::mDebugLoadDone = 1;
        DrawEngine::Configure();
        CGlobalSettings::mStartupLoadDone = 1;
        CGlobalSettings::mLoadDone = 1;
        CGlobalSettings::SetLowLevelIOMgr(ioBoard.lowLevel.get());
        CGlobalSettings::SetOwnerName("Bench");
        CPresetManager::sLowLevelIOMgr = ioBoard.lowLevel.get();
        CPresetManager::SetProgramFileLoader(LoadSlotProgram);
        CProgramPreset* programs[TOTAL_SLICE_NUMBER];
        for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot)
            programs[slot] = CPresetManager::GetProgram(slot + 1);
        UIParameterManager::GetInstance()->Init(programs);
        PageManager::GetInstance()->InitPages();
        CProgramPreset& program = *CPresetManager::GetProgram(1);
        BuildBigProgram(program);
        SaveFourAndMulti(program, kBigProgram, kBigMulti);
        DropDspPosts(ioBoard);
        return ioBoard;
    }(IOCycleBoard::Instance());
    return sBoard;
}

}  // namespace Bench
}  // namespace UC
