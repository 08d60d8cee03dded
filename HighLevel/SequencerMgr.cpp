// The per-slot sequencer controllers.
#include "HighLevel/SequencerMgr.h"

#include "HighLevel/CPresetManager.h"
#include "LowLevel/ReportAssert.h"

namespace UC {

SequencerMgr* SequencerMgr::GetSlotInstance(int inSlot)
{
    static SequencerMgr* sInstances[kSlotCount] = {};
    if (!UC_ASSERT((inSlot >= 0) && (inSlot < 4)))
        return nullptr;
    if (!sInstances[inSlot])
        sInstances[inSlot] = new SequencerMgr(inSlot);
    return sInstances[inSlot];
}

SequencerMgr* SequencerMgr::GetCurrentInstance()
{
    return GetSlotInstance(CPresetManager::GetCurrentSlot() - 1);
}

void SequencerMgr::SetLoopLength(int inSteps)
{
    mLoopLength = inSteps;
}

void SequencerMgr::CommitPatternChange(int)
{
    mChangeCommitted = true;
}

void SequencerMgr::IOThreadProcessControl(uint8_t, int16_t) {}

void SequencerMgr::UIThreadProcessControl(uint8_t, int16_t) {}

}  // namespace UC
