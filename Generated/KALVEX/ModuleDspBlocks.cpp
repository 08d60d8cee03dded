// The DSP parameter data of one program, laid out back to back in module-id order.
#include "Generated/KALVEX/ModuleDspBlocks.h"

#include <cstring>

namespace UC {

ModuleDspBlocks::ModuleDspBlocks() : mBlocks{}, mData{}
{
    for (int32_t id = 0; id < ModuleDspLayout::kProgramModuleCount; ++id) {
        mBlocks[id] = mData + ModuleDspLayout::BlockOffset(id);
    }
}

uint8_t* ModuleDspBlocks::GetBlock(int32_t inModuleId) const
{
    if (inModuleId < 0 || inModuleId >= MAX_MODULE_ID) {
        return nullptr;
    }
    return mBlocks[inModuleId];
}

void ModuleDspBlocks::Clear()
{
    std::memset(mData, 0, sizeof mData);
}

}  // namespace UC
