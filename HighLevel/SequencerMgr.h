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

    int GetLoopLength() const { return mLoopLength; }
    bool IsChangeCommitted() const { return mChangeCommitted; }
    int GetSlot() const { return mSlot; }

private:
    explicit SequencerMgr(int inSlot) : mSlot(inSlot) {}

    int mSlot;
    int mLoopLength = 16;
    bool mChangeCommitted = true;
};

}  // namespace UC
