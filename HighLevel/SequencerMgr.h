// The per-slot sequencer controllers as the UI thread's module-feedback handling and the panel's
// controller bindings use them. The sequencer itself comes with the sequencer pages.
#pragma once

#include <atomic>
#include <cstdint>

#include "HighLevel/Controllers/HardControllerDelegate.h"

namespace UC {

class SequencerMgr : public HardControllerDelegate
{
public:
    static constexpr int kSlotCount = 4;
    static constexpr int kSequenceCount = 3;
    static constexpr int32_t kDefaultRange = 24;

    // The controller of slot 0 to 3, created on first use; null (reported) for another slot.
    static SequencerMgr* GetSlotInstance(int inSlot);
    // The controller of the current program slot.
    static SequencerMgr* GetCurrentInstance();

    // UI thread: the loop length that the DSP reported.
    void SetLoopLength(int inSteps);
    // UI thread: makes a pending pattern change effective.
    void CommitPatternChange(int inFromIOThread);
    // UI thread: every sequencer LED of the slot; with no sequence state yet they are all off.
    void RefreshLeds();

    // The semitone offset of a step as a fraction of 48: bipolar (2 x value / 16256 - 1) times the
    // sequence's range, rounded half away from zero, over 48. 0 for a sequence outside 0..2.
    float QuantizeStepValue(int inSequence, float inBipolar) const;
    // The "q range" word of a sequence: its pitch range in semitones when quantised.
    int32_t GetSequenceRange(int inSequence) const;
    void SetSequenceRange(int inSequence, int32_t inRange);
    int32_t GetCurrentSequenceRange() const { return GetSequenceRange(mCurrentSeqNumber); }
    // The slot program's "quantize subsequence" word of the current sequence is not zero.
    bool IsCurrentSequenceQuantized() const;
    int GetCurrentSequence() const { return mCurrentSeqNumber; }

    // The delegate of the step encoders (in pattern mode) and of the sequencer switches.
    void IOThreadProcessControl(uint8_t inControlId, int16_t inValue) override;
    void UIThreadProcessControl(uint8_t inControlId, int16_t inValue) override;

    bool IsPatternMode() const { return mPatternMode != 0; }
    bool IsLocked() const { return mLocked != 0; }
    bool IsSecondHalf() const { return mSecondHalf != 0; }
    void SetPatternMode(bool inOn) { mPatternMode = inOn ? 1 : 0; }
    void SetCurrentSequence(int inSequence) { mCurrentSeqNumber = static_cast<uint8_t>(inSequence); }
    void SetSecondHalf(bool inOn) { mSecondHalf = inOn ? 1 : 0; }
    // The current sequence's "quantize subsequence" word in the slot's program and its range word.
    void SetQuantization(bool inQuantized, int inRange);

    int GetLoopLength() const { return mLoopLength; }
    bool IsChangeCommitted() const { return mChangeCommitted; }
    int GetSlot() const { return mSlot; }

private:
    explicit SequencerMgr(int inSlot) : mSlot(inSlot) {}

    int mSlot;
    uint8_t mSecondHalf = 0;
    uint8_t mPatternMode = 1;
    uint8_t mLocked = 1;
    int mLoopLength = 16;
    bool mChangeCommitted = true;
    uint8_t mCurrentSeqNumber = 0;
    int32_t mRanges[kSequenceCount] = {kDefaultRange, kDefaultRange, kDefaultRange};
};

}  // namespace UC
