// The step sequencer of one program slot: edits the slot program's working pattern (module 72) and
// its sequencer settings (module 55), loads and stores library patterns, follows the DSP's play
// position, loop length and pattern changes, and shows it all on the sequencer LEDs.
#pragma once

#include <atomic>
#include <cstdint>

#include "HighLevel/Controllers/HardControllerDelegate.h"
#include "HighLevel/SeqPattern.h"

namespace UC {

class UIParameter;

class SequencerMgr : public HardControllerDelegate
{
public:
    static constexpr int kSlotCount = 4;
    static constexpr int kSequenceCount = 3;
    static constexpr int kPatternMode = 3;
    static constexpr int32_t kDefaultRange = 24;
    static constexpr int32_t kPatternModuleId = 72;
    static constexpr int32_t kSettingsModuleId = 55;
    static constexpr int32_t kSelectionModuleId = 99;
    static constexpr int kBlinkPeriod = 8;
    static constexpr int kPageEventSeqHalf = 6;
    static constexpr int kPageEventSeqState = 7;

    // Settings words of module 55.
    enum SettingsWord
    {
        kOnOffWord = 7,
        kUsedPatternWord = 9,
        kLoopOnOffWord = 12,
        kPatternLengthWord = 13,
        kFirstQuantizeWord = 18,
        kLoopDivisionWord = 21,
    };
    enum Row
    {
        kTrigRow = 0,
        kAccentRow = 1,
        kSlideRow = 2,
    };
    // The panel LEDs of the sequencer.
    enum Led
    {
        kFirstTrackLed = 16,
        kPatternModeLed = 19,
        kFirstSequenceLed = 20,
        kFirstStepLed = 31,
        kPlayLed = 48,
        kSlideLed = 50,
        kAccentLed = 51,
        kTrigLed = 52,
        kLockLed = 53,
    };

    // The controller of slot 0 to 3, created on first use; null (reported) for another slot.
    static SequencerMgr* GetSlotInstance(int inSlot);
    // The controller of the current program slot.
    static SequencerMgr* GetCurrentInstance();

    // The random source of RAND: seeded once per RAND, then drawn; the C library's by default.
    using SeedFunction = void (*)();
    using DrawFunction = int (*)();
    static void SetRandomSource(SeedFunction inSeed, DrawFunction inDraw);

    void IOThreadProcessControl(uint8_t inControlId, int16_t inValue) override;
    void UIThreadProcessControl(uint8_t inControlId, int16_t inValue) override;

    // Binding and state.
    void AttachProgramData();
    uint8_t* GetWorkingPattern(int32_t* outSize);
    // The word of the working pattern; null for a word outside 0..142.
    int16_t* GetStepValue(int32_t inWord);
    bool IsWorkingPatternEmpty() const;
    void MarkPatternNotEmpty();
    void ResetWorkingPattern();
    bool IsTrigStep(int inSequence, int inStep) const { return IsRowStep(inSequence, kTrigRow, inStep); }
    bool IsAccentStep(int inSequence, int inStep) const { return IsRowStep(inSequence, kAccentRow, inStep); }
    bool IsSlideStep(int inSequence, int inStep) const { return IsRowStep(inSequence, kSlideRow, inStep); }
    bool IsSecondHalf() const { return mSecondHalf.load(std::memory_order_relaxed) != 0; }
    bool IsPlaying() const { return mPlaying.load(std::memory_order_relaxed) != 0; }
    bool IsLoopOn() const { return mLoopOn != 0; }
    bool IsPatternMode() const { return mPatternMode.load(std::memory_order_relaxed) != 0; }
    // The mode and the current sequence as the sequencer pages set them (tests use them too).
    void SetPatternMode(bool inOn) { mPatternMode.store(inOn ? 1 : 0, std::memory_order_relaxed); }
    void SetCurrentSequence(int inSequence)
    {
        mCurrentSeqNumber.store(static_cast<uint8_t>(inSequence), std::memory_order_relaxed);
    }
    bool IsLocked() const { return mLocked.load(std::memory_order_relaxed) != 0; }
    void SetLocked(bool inLocked) { mLocked.store(inLocked ? 1 : 0, std::memory_order_relaxed); }
    int GetSelectedRow() const { return mSelectedRow.load(std::memory_order_relaxed); }
    // The "q range" word of a sequence: its pitch range in semitones when quantised.
    int32_t GetSequenceRange(int inSequence) const;
    void SetSequenceRange(int inSequence, int32_t inRange);
    int32_t GetCurrentSequenceRange() const { return GetSequenceRange(GetCurrentSequence()); }
    bool IsCurrentSequenceQuantized() const;
    int GetCurrentSequence() const { return mCurrentSeqNumber.load(std::memory_order_relaxed); }
    // The semitone offset of a step as a fraction of 48: bipolar (2 x value / 16256 - 1) times the
    // sequence's range, rounded half away from zero, over 48. 0 for a sequence outside 0..2.
    float QuantizeStepValue(int inSequence, float inBipolar) const;
    int GetSequenceLength();
    bool IsStepOutOfLength(int inStep) const;
    int GetLoopLength() const { return mLoopLength; }
    void SetLoopLength(int inSteps);
    void SetLoopDivision(int inDivision) { mLoopDivision = static_cast<uint16_t>(inDivision); }
    int GetLoopDivision() const { return mLoopDivision; }
    bool IsDivisionAllowed() const { return mDivisionAllowed != 0; }
    void SetDivisionAllowed(bool inAllowed) { mDivisionAllowed = inAllowed ? 1 : 0; }
    int GetPatternChangeMode();
    int GetCurrentBank() const;
    int GetCurrentPattern() const;
    void SetCurrentBankAndPattern(int inBank, int inPattern);
    int GetShownBank() const;
    int GetShownPattern() const;
    int GetPendingBank() const;
    int GetPendingPattern() const;
    bool IsPatternModified() const;
    // Word 7 of the slot program's sequencer settings: the program's sequencer is on.
    bool IsSequencerOn() const { return GetSettingsWord(kOnOffWord) != 0; }
    bool IsChangeCommitted() const { return mChangeCommitted.load(std::memory_order_acquire) != 0; }
    int GetShownPlayStep() const { return mShownPlayStep.load(std::memory_order_relaxed); }
    int GetSlot() const { return static_cast<int>(mSlot); }

    // Editing.
    void SelectSequence(int inSequence);
    void SelectTrigRow() { SelectRow(kTrigRow); }
    void SelectAccentRow() { SelectRow(kAccentRow); }
    void SelectSlideRow() { SelectRow(kSlideRow); }
    bool ToggleHalf();
    void ToggleStep(int inStep);
    void ToggleTrack(int inSequence);
    void RandomizeSteps();
    void ClearSteps();
    void LoadPattern(int inBank, int inPattern, bool inAsAddModule);
    // Sends a pattern held in the slot's module 72 to the DSP.
    void ApplyPattern(const uint8_t* inPattern, bool inScheduled, bool inAsAddModule);
    // false when the bank file could not be written: the working pattern and its place stay.
    bool StorePattern(int inBank, int inPattern, bool inKeepEmptyFlag);
    void StoreCurrentPattern(bool inKeepEmptyFlag);
    // false when a bank file could not be written: the first place written is put back.
    bool SwapPatterns(int inBankA, int inPatternA, int inBankB, int inPatternB);
    bool SaveBySwap(int inBank, int inPattern);
    void CommitPatternChange(int inFromIOThread);
    // true when a stop on the IO thread leaves a waiting change for the UI thread to commit.
    bool SetPlaying(bool inPlaying, bool inFromIOThread);
    void SetLoopOn();
    void SetLoopOff(bool inShowValue);
    void IncreaseLoopDivision();
    void DecreaseLoopDivision();
    void SendSettingsParam(int32_t inWord, int16_t inValue);
    void SendPatternParam(int32_t inWord, int16_t inValue);
    void RefreshPatternParameters();

    // LEDs.
    void RefreshLeds();
    void RefreshStepLeds(bool inFromIOThread);
    void RefreshStepLed(int inStep, bool inSend, bool inFromIOThread);
    void RefreshRowLeds(bool inSend, bool inFromIOThread);
    void RefreshSequenceLeds(bool inSend, bool inFromIOThread);

    // Transport.
    void StartSequence(bool inFromPanel);
    // The start note, with "Sequence Auto Start" on and the slot's "On Off" set, unless the slot's
    // start note is still unanswered: a playing pattern is not started again.
    void SendSequenceStart(bool inFromIOThread);
    // Loop off and, when the slot's start note is unanswered, its stop note on the same key.
    void StopSequence(bool inFromPanel);
    bool IsStartNoteOutstanding() const { return mStartedKey.load(std::memory_order_relaxed) != kNoStartedKey; }
    void ShowNextSequencePage();
    void ShowCurrentSequencePage();
    // IO thread, the reporting slot already matched with the current one: step LED 31 + position
    // mod 16 inverted, the previous one restored; -1 refreshes all step LEDs. true when a stop left
    // a waiting change for the UI thread to commit.
    bool SetPlayPosition(int inSlot, int16_t inPosition);
    void ResetAfterLoad();

    static constexpr int kPageEventSeqShowCurrent = 8;
    static constexpr int kFirstSeqPage = 19;
    static constexpr int kGroovePage = 23;

private:
    explicit SequencerMgr(int inSlot);

    bool IsRowStep(int inSequence, int inRow, int inStep) const;
    // The pattern word of a row of a sequence for the first (0) or second (1) half.
    static int RowWord(int inSequence, int inRow, int inHalf);
    static int StepWord(int inSequence, int inStep);
    void SelectRow(int inRow);
    void AfterModeChange();
    int16_t GetSettingsWord(int32_t inWord) const;
    int GetSelectionByte(int inOffset) const;
    void SetSettingsWord(int32_t inWord, int16_t inValue);
    UIParameter* SlotParameter(int32_t inModuleId, int32_t inParameter) const;
    UIParameter* CurrentSlotParameter(int32_t inModuleId, int32_t inParameter) const;
    bool IsCurrentSlot() const;
    void SetSelectionParameter(int32_t inParameter, int inValue);
    static void SetAndNotify(UIParameter* ioParameter, int16_t inValue);
    void AfterStepsChanged();
    void SendStartNote(bool inStart, uint8_t inKey, bool inFromIOThread);
    void ToggleLock();

    uint32_t mSlot;
    std::atomic<uint8_t> mSecondHalf{0};
    uint8_t mLoopOn = 0;
    uint16_t mLoopLength = 16;
    uint16_t mLoopDivision = 0;
    uint8_t mDivisionAllowed = 1;
    SeqPattern* mWorkingPattern = nullptr;
    int16_t* mSettings = nullptr;
    std::atomic<uint8_t> mCurrentSeqNumber{0};
    std::atomic<int32_t> mShownPlayStep{-1};
    uint16_t mPatternLength = 16;
    std::atomic<uint8_t> mPatternMode{1};
    std::atomic<uint8_t> mChangeCommitted{1};
    int32_t mPatternChangeMode = -1;
    std::atomic<int32_t> mShownPattern{-1};
    std::atomic<int32_t> mShownBank{-1};
    std::atomic<uint8_t> mPlaying{0};
    std::atomic<uint8_t> mSelectedRow{0};
    std::atomic<uint8_t> mLocked{1};
    // The key of the start note sent and not yet stopped, kNoStartedKey for none: each start note
    // gets exactly one stop note. The IO thread starts at the end of a load, the UI thread starts
    // and stops; each exchange hands the note to one of them.
    static constexpr int16_t kNoStartedKey = -1;
    std::atomic<int16_t> mStartedKey{kNoStartedKey};
};

}  // namespace UC
