// The column at the right of every sequencer page: RESET and RAND of the shown steps, the pattern's
// global settings of the current slot, the pattern save popup and the delete question.
#pragma once

#include <cstdint>

#include "HighLevel/CSeqPrompt.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class CBitmapSliderSmall;
class CLabel;
class CLabelController;

class CSeqRightMenu : public CDialog, public UIParameterListener
{
public:
    static constexpr int16_t kWidth = 87;
    static constexpr int16_t kHeight = 175;
    static constexpr int32_t kRowCount = 7;
    // Navigation items.
    enum : int8_t
    {
        kResetItem,
        kRandItem,
        kBankItem,
        kPatternItem,
        kStepsItem,
        kSyncItem,
        kRateItem,
        kModeItem,
        kSwingItem,
        kSaveItem,
        kDeleteItem,
        kItemCount
    };
    // The delete question's user value.
    static constexpr uint32_t kDeleteQuestion = 3;

    // inStepsFlag 0 (the ALL page): RESET and RAND start disabled.
    explicit CSeqRightMenu(int32_t inStepsFlag);

    // Rebinds every row to the current slot and applies the enable rules.
    void Update() override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void OnParameterChanged(UIParameter* inParameter, int16_t inValue);
    void UnbindParameters() override;
    void Deactivate() override;
    void Initialize() override {}
    // Every event is taken; Enter acts on the focused item.
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;

    // The delete question: kind 6 in a factory bank, 4 for a pattern that programs name, else 5.
    void AskDelete();
    static void OnPromptAnswered(uint32_t inUserValue, uint8_t inChoice, void* inContext);

    CLabel* GetItemLabel(int8_t inItem) const;
    CLabelController* GetValue(int8_t inItem) const;
    CBitmapSliderSmall* GetSwing() const { return mSwing; }
    CSeqPrompt& GetPrompt() { return mPrompt; }
    bool IsUpdating() const { return mUpdating != 0; }

private:
    // RATE shows "tempo factor" while MIDI sync is on, else "tempo".
    void BindRate(int32_t inSync);
    void ApplyEnableRules();

    int32_t mStepsFlag;
    uint8_t mUpdating = 0;
    CLabel* mReset;
    CLabel* mRand;
    CLabel* mRowNames[kRowCount] = {};
    CLabelController* mBank;
    CLabelController* mPattern;
    CLabelController* mSteps;
    CLabelController* mSync;
    CLabelController* mRate;
    CLabelController* mMode;
    CBitmapSliderSmall* mSwing;
    CLabel* mSave;
    CLabel* mDelete;
    CSeqPrompt mPrompt;
};

}  // namespace UC
