// The table of blocks that the kernel actions come from.
#include "HighLevel/Action/KernelAction.h"

#include <algorithm>

#include "HighLevel/Action/ActionSetConnectionAmount.h"
#include "HighLevel/Action/ActionSetParameter.h"
#include "LowLevel/BlockPool.h"

namespace UC {
namespace {

// A block holds any action of the catalogue; a load binds one to nearly every parameter, and at
// most four full programs, the top level and the settings have parameters at once.
constexpr size_t kActionBlockBytes = std::max(
    {sizeof(ActionSetParameter), sizeof(ActionSetConnectionAmount), sizeof(ActionSetConnectionPolarity)});
constexpr size_t kActionBlockCount = 4096;
using ActionBlocks = BlockPool<kActionBlockBytes, kActionBlockCount>;

}  // namespace

void* KernelAction::operator new(size_t inBytes)
{
    return ActionBlocks::Allocate(inBytes);
}

void KernelAction::operator delete(void* inBlock)
{
    ActionBlocks::Free(inBlock);
}

}  // namespace UC
