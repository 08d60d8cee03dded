// The DSP parameter data of one program: a block pointer per module id and the blocks of ids 0..79.
#pragma once

#include <cstdint>

#include "Generated/KALVEX/ModuleIdTable.h"
#include "Generated/KALVEX/ModuleKindTable.h"

namespace UC {

namespace ModuleDspLayout {

constexpr int32_t kProgramModuleCount = 80;  // ids 80..93 (top level) have no block in a program

// Ids whose block in a program differs from their kind's block size.
struct BlockSizeException
{
    int32_t mFirstId;
    int32_t mLastId;
    int32_t mBytes;
};

constexpr BlockSizeException kBlockSizeExceptions[] = {
    {37, 37, 8},    // FakeDestination
    {63, 63, 652},  // Connections
    {70, 70, 8},    // FakeDestination
    {74, 74, 12},   // DravikSpec
    {75, 78, 8},    // WexaSpec, NadrelQXSpec, Nadrel4Spec, ZR46Spec
    {79, 79, 84},   // Tovrin3Spec: room for the words 2..20 that its conversions write
};

constexpr int32_t BlockSize(int32_t inModuleId)
{
    if (inModuleId < 0 || inModuleId >= kProgramModuleCount) {
        return 0;
    }
    for (const BlockSizeException& exception : kBlockSizeExceptions) {
        if (inModuleId >= exception.mFirstId && inModuleId <= exception.mLastId) {
            return exception.mBytes;
        }
    }
    return kModuleKindTable[kModuleIdTable[inModuleId].mKind].mBlockBytes;
}

constexpr int32_t BlockOffset(int32_t inModuleId)
{
    int32_t offset = 0;
    for (int32_t id = 0; id < inModuleId && id < kProgramModuleCount; ++id) {
        offset += BlockSize(id);
    }
    return offset;
}

constexpr int32_t kTotalSize = BlockOffset(kProgramModuleCount);

}  // namespace ModuleDspLayout

class ModuleDspBlocks
{
public:
    ModuleDspBlocks();
    ModuleDspBlocks(const ModuleDspBlocks&) = delete;
    ModuleDspBlocks& operator=(const ModuleDspBlocks&) = delete;

    // The block of a module id; null for ids without one.
    uint8_t* GetBlock(int32_t inModuleId) const;
    static int32_t GetBlockSize(int32_t inModuleId) { return ModuleDspLayout::BlockSize(inModuleId); }

    // Clears every block; the pointers stay.
    void Clear();

private:
    uint8_t* mBlocks[MAX_MODULE_ID];
    alignas(4) uint8_t mData[ModuleDspLayout::kTotalSize];
};

static_assert(ModuleDspLayout::kTotalSize % 4 == 0, "blocks are whole 32-bit words");

}  // namespace UC
