// The effect block of the mixer page: the routing of the three effects, the send mode and the three
// dry/wet (or return) levels.
#pragma once

#include "HighLevel/ProgramPageParts.h"
#include "LowLevel/CDialog.h"

namespace UC {

class CKnob1;
class CLabel;
class CLabelController;

class CProgramMixerFxDialog : public CDialog
{
public:
    static constexpr int16_t kWidth = 67;
    static constexpr int16_t kHeight = 108;
    static constexpr int32_t kSendMode = 24;
    static constexpr int32_t kFirstLevel = 25;

    CProgramMixerFxDialog(SubPageExitCallback inCallback, void* inOwner);

    void Update() override;
    void Initialize() override {}

    CLabel* GetRoutingTitle() const { return mRoutingTitle; }
    CLabel* GetPrePostLabel() const { return mPrePostLabel; }
    CLabel* GetLevelCaption(int32_t inEffect) const { return mLevelCaptions[inEffect]; }
    CLabelController* GetSendModeValue() const { return mSendModeValue; }
    CKnob1* GetLevelKnob(int32_t inEffect) const { return mLevelKnobs[inEffect]; }

private:
    void ShowRouting(int32_t inSlot);

    CLabel* mRoutingTitle;
    CLabel* mPrePostLabel;
    CLabel* mLevelCaptions[3] = {};
    CLabelController* mSendModeValue;
    CKnob1* mLevelKnobs[3] = {};
    void* mOwner;
    SubPageExitCallback mCallback;
};

}  // namespace UC
