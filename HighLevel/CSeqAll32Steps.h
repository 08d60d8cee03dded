// One sequence's block on the ALL page: its 32 steps as two rows of 16 bars, the output of module
// 55 that carries the sequence with its connections, and its quantise setting.
#pragma once

#include <cstdint>

#include "HighLevel/ConnectionDialog.h"
#include "HighLevel/ProgramPageParts.h"

namespace UC {

class CConnectionDialogElement;
class CLabelController;
class CSeq16Steps;

class CSeqAll32Steps : public CConnectionDialog
{
public:
    static constexpr int16_t kWidth = 218;
    static constexpr int16_t kHeight = 57;
    static constexpr int8_t kValueItem = 3;

    // inOnClose(0, 0, inOwner) runs when EXIT leaves the block.
    CSeqAll32Steps(int32_t inSequence, SubPageExitCallback inOnClose, CDialog* inOwner);

    void Update() override;
    void Initialize() override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;

    int32_t GetSequence() const { return mSequence; }
    CSeq16Steps* GetSteps(int32_t inHalf) const { return inHalf == 0 ? mFirstSteps : mSecondSteps; }
    CConnectionDialogElement* GetOutputRow() const { return mOutputRow; }
    CLabelController* GetQuantizeValue() const { return mQuantizeValue; }

private:
    int32_t mSequence;
    SubPageExitCallback mOnClose;
    CDialog* mCloseOwner;
    CSeq16Steps* mFirstSteps;
    CSeq16Steps* mSecondSteps;
    CLabel* mLabel;
    CConnectionDialogElement* mOutputRow;
    CLabelController* mQuantizeValue;
};

}  // namespace UC
