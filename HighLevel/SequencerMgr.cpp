// The per-slot sequencer controllers.
#include "HighLevel/SequencerMgr.h"

#include <cmath>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/LedMgr.h"
#include "LowLevel/ReportAssert.h"

namespace UC {

namespace {

// Settings words 18 to 20 of the sequencer module: "quantize subsequence" 1 to 3.
constexpr int32_t kSettingsModule = 55;
constexpr int32_t kFirstQuantizeWord = 18;

}  // namespace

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

float SequencerMgr::QuantizeStepValue(int inSequence, float inBipolar) const
{
    const float semitones = std::round(inBipolar * static_cast<float>(GetSequenceRange(inSequence)));
    return semitones / 48.0f;
}

int32_t SequencerMgr::GetSequenceRange(int inSequence) const
{
    return inSequence >= 0 && inSequence < kSequenceCount ? mRanges[inSequence] : 0;
}

void SequencerMgr::SetSequenceRange(int inSequence, int32_t inRange)
{
    if (inSequence >= 0 && inSequence < kSequenceCount)
        mRanges[inSequence] = inRange;
}

bool SequencerMgr::IsCurrentSequenceQuantized() const
{
    const CProgramPreset* program = CPresetManager::GetProgram(mSlot + 1);
    const int16_t* word =
        program != nullptr ? program->GetModuleWordPtr(kSettingsModule, kFirstQuantizeWord + mCurrentSeqNumber) : nullptr;
    return word != nullptr && __atomic_load_n(word, __ATOMIC_RELAXED) != 0;
}

void SequencerMgr::SetQuantization(bool inQuantized, int inRange)
{
    SetSequenceRange(mCurrentSeqNumber, inRange);
    const CProgramPreset* program = CPresetManager::GetProgram(mSlot + 1);
    int16_t* word =
        program != nullptr ? program->GetModuleWordPtr(kSettingsModule, kFirstQuantizeWord + mCurrentSeqNumber) : nullptr;
    if (word != nullptr)
        __atomic_store_n(word, static_cast<int16_t>(inQuantized ? 1 : 0), __ATOMIC_RELAXED);
}

void SequencerMgr::RefreshLeds()
{
    // Tracks and sequences, play, row and lock, steps 1-8 and 9-16; one message per bank.
    static const int8_t kLeds[] = {16, 17, 18, 19, 20, 21, 22, 48, 50, 51, 52, 53,
                                   31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46};
    LedMgr* leds = LedMgr::GetInstance();
    for (int8_t led : kLeds) {
        const bool lastOfBank = led == 22 || led == 53 || led == 38 || led == 46;
        leds->SetLed(led, false, lastOfBank, false);
    }
}

void SequencerMgr::IOThreadProcessControl(uint8_t, int16_t) {}

void SequencerMgr::UIThreadProcessControl(uint8_t, int16_t) {}

}  // namespace UC
