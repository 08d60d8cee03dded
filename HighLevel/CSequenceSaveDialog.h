// The modal popup that stores a program slot's working pattern into the pattern library: "Save" in
// place, "Save As" at a chosen user bank and pattern, or "Swap" with a chosen pattern; a prompt asks
// first when a pattern that programs name would be overwritten or moved.
#pragma once

#include <cstdint>

#include "HighLevel/CBasicSaveDialog.h"
#include "HighLevel/CSeqPrompt.h"

namespace UC {

class SequencerMgr;

class CSequenceSaveDialog : public CBasicSaveDialog
{
public:
    static constexpr int16_t kWidth = 190;
    static constexpr int16_t kHeight = 140;
    // Navigation entries.
    static constexpr int8_t kSwapItem = 2;
    static constexpr int8_t kBankItem = 3;
    static constexpr int8_t kPatternItem = 4;
    // The destination when no user pattern is empty.
    static constexpr uint8_t kNoPlace = 255;

    CSequenceSaveDialog(SaveDialogCallback inCallback, void* inContext, int32_t inSlotIndex, int32_t inUserValue = -1);

    // Each opening starts on "Save" without swap.
    void PrepareToOpen(const char* inProjectText = nullptr) override;
    void Activate() override;
    void Update() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    // SAVE: asks first when programs name a pattern that would change, else stores.
    bool HandleEditEvent(int32_t inControlId, int32_t inValue) override;

    // One step of the focused destination value, whatever the size of the delta.
    void StepDestination(int32_t inDelta);
    bool NeedsConfirmation() const;
    void AskConfirmation();
    void Store();

    // The slot (0 to 3) whose working pattern is stored.
    void SetSlotIndex(int32_t inSlotIndex) { mSlotIndex = static_cast<uint32_t>(inSlotIndex < 0 ? 0 : inSlotIndex); }
    uint32_t GetSlotIndex() const { return mSlotIndex; }
    uint8_t GetDestinationBank() const { return mDestinationBank; }
    uint8_t GetDestinationPattern() const { return mDestinationPattern; }
    bool IsSwapping() const { return mSwap != 0; }
    CCheckBox* GetSwapBox() const { return mSwapBox; }
    CLabel* GetTitle() const { return mTitle; }
    CLabel* GetBankValue() const { return mBankValue; }
    CLabel* GetPatternValue() const { return mPatternValue; }
    CLabel* GetEmptyState() const { return mEmptyState; }
    CSeqPrompt& GetPrompt() { return mPrompt; }

private:
    static void OnPromptAnswered(uint32_t inUserValue, uint8_t inChoice, void* inContext);
    SequencerMgr* Controller() const;
    bool HasDestination() const { return mDestinationBank != kNoPlace && mDestinationPattern != kNoPlace; }
    void ShowDestination();
    // The focus on the bank or pattern value, in edit mode.
    void EditValue(int8_t inItem);

    CRoundedRectangle* mBackground;
    uint8_t mDestinationBank = 0;
    uint8_t mDestinationPattern = 0;
    uint8_t mSwap = 0;
    CCheckBox* mSwapBox;
    CLabel* mSwapLabel;
    CLabel* mTitle;
    CLabel* mBankCaption;
    CLabel* mPatternCaption;
    CLabel* mBankValue;
    CLabel* mPatternValue;
    CLabel* mEmptyState;
    CSeqPrompt mPrompt;
    uint32_t mSlotIndex;
};

}  // namespace UC
