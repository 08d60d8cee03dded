// Time to convert every module of a full program into its DSP parameter block, as a preset load does.
#include <benchmark/benchmark.h>

#include <random>

#include "Generated/KALVEX/ModuleIdTable.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace {

using namespace UC;

// Every module of slot 1 present with its own kind and pseudo-random parameter words.
CProgramPreset& FullProgram()
{
    CProgramPreset& program = *CPresetManager::GetProgram(1);
    // A fixed seed, so every run converts the same words and times can be compared.
    std::mt19937 random(12345);
    for (int32_t id = 0; id < MAX_MODULE_ID; ++id) {
        int16_t* record = program.GetModule(id);
        if (!record)
            continue;
        const int32_t room = CProgramPreset::GetModuleRoom(id);
        // The remainder keeps each word within 0 to 16256. Words 0 to 2 stay as the program has
        // them.
        for (int32_t word = 3; word < room; ++word)
            record[word] = static_cast<int16_t>(random() % 16257);
        // Set after the loop, which has just put a random number in word 3; the record must name
        // the same kind that is passed to the conversion.
        if (room > 3)
            record[3] = static_cast<int16_t>(kModuleIdTable[id].mKind);
    }
    return program;
}

void BM_ConvertFullProgram(benchmark::State& ioState)
{
    CProgramPreset& program = FullProgram();
    for (auto _ : ioState) {
        for (int32_t id = 0; id < MAX_MODULE_ID; ++id) {
            uint8_t* block = program.GetModuleDspBlocks().GetBlock(id);
            const int32_t size = ModuleDspBlocks::GetBlockSize(id);
            // Ids without a block take no part in the conversion.
            if (!block || size <= 0)
                continue;
            // Done in each pass, so the descriptor's cost is part of the time measured.
            CPresetManager::FillModuleDescriptor(id, program.GetSlot(), block);
            const ConversionRecord record(program.GetModule(id), CProgramPreset::GetModuleRoom(id));
            ParametersHelpers::ModuleToDsp(kModuleIdTable[id].mKind, record, ModuleDspBlock(block, size));
        }
        benchmark::ClobberMemory();
    }
    // Read after the loop, when every pass is counted. An item is one id walked, with or without a
    // block.
    ioState.SetItemsProcessed(ioState.iterations() * MAX_MODULE_ID);
}
BENCHMARK(BM_ConvertFullProgram);

}  // namespace

BENCHMARK_MAIN();
