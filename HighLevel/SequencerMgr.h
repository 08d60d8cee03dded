// The per-slot sequencer controllers as the UI thread's module-feedback handling uses them. The
// sequencer itself comes with the sequencer pages.
#pragma once

#include <atomic>
#include <cstdint>

namespace UC {

class SequencerMgr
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

    int GetLoopLength() const { return mLoopLength; }
    bool IsChangeCommitted() const { return mChangeCommitted; }
    int GetSlot() const { return mSlot; }

private:
    explicit SequencerMgr(int inSlot) : mSlot(inSlot) {}

    int mSlot;
    int mLoopLength = 16;
    bool mChangeCommitted = true;
    uint8_t mCurrentSeqNumber = 0;
    int32_t mRanges[kSequenceCount] = {kDefaultRange, kDefaultRange, kDefaultRange};
};

}  // namespace UC
