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

    // The controller of slot 0 to 3, created on first use; null (reported) for another slot.
    static SequencerMgr* GetSlotInstance(int inSlot);
    // The controller of the current program slot.
    static SequencerMgr* GetCurrentInstance();

    // UI thread: the loop length that the DSP reported.
    void SetLoopLength(int inSteps);
    // UI thread: makes a pending pattern change effective.
    void CommitPatternChange(int inFromIOThread);

    // The delegate of the step encoders (in pattern mode) and of the sequencer switches.
    void IOThreadProcessControl(uint8_t inControlId, int16_t inValue) override;
    void UIThreadProcessControl(uint8_t inControlId, int16_t inValue) override;

    bool IsPatternMode() const { return mPatternMode != 0; }
    bool IsLocked() const { return mLocked != 0; }
    bool IsSecondHalf() const { return mSecondHalf != 0; }
    int GetCurrentSequence() const { return mCurrentSeqNumber; }
    bool IsCurrentSequenceQuantized() const { return mQuantized != 0; }
    // The pitch range of the current sequence, in semitones.
    int GetCurrentSequenceRange() const { return mRange; }
    void SetPatternMode(bool inOn) { mPatternMode = inOn ? 1 : 0; }
    void SetCurrentSequence(int inSequence) { mCurrentSeqNumber = inSequence; }
    void SetSecondHalf(bool inOn) { mSecondHalf = inOn ? 1 : 0; }
    void SetQuantization(bool inQuantized, int inRange)
    {
        mQuantized = inQuantized ? 1 : 0;
        mRange = inRange;
    }

    int GetLoopLength() const { return mLoopLength; }
    bool IsChangeCommitted() const { return mChangeCommitted; }
    int GetSlot() const { return mSlot; }

private:
    explicit SequencerMgr(int inSlot) : mSlot(inSlot) {}

    int mSlot;
    uint8_t mSecondHalf = 0;
    uint8_t mPatternMode = 1;
    uint8_t mLocked = 1;
    int mCurrentSeqNumber = 0;
    uint8_t mQuantized = 0;
    int mRange = 0;
    int mLoopLength = 16;
    bool mChangeCommitted = true;
};

}  // namespace UC
