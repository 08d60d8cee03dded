// The editor page of the tone-wheel organs: range, tuning and gain, nine draw bars, and the
// percussion; a change of a draw bar next to the focused one redraws it under a fresh focus frame.
#pragma once

#include "HighLevel/CModulePage.h"

namespace UC {

class DrawBar;

class CKalvexToneWheels : public CModulePage
{
public:
    enum : int8_t {
        kRange, kCoarse, kFine, kGain, kFirstBar, kLastBar = kFirstBar + 8,
        kHardness, kClick, kPercussion, kPercussionLevel, kPercussionDecay, kNavCount
    };
    static constexpr int32_t kBarCount = 9;
    static constexpr int32_t kFirstBarParameter = 15;

    explicit CKalvexToneWheels(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    // Entering the page refreshes nothing: SetModule has just bound every control.
    void EnterDialog() override {}

    DrawBar* GetDrawBar(int32_t inBar) const { return inBar >= 0 && inBar < kBarCount ? mDrawBars[inBar] : nullptr; }

private:
    DrawBar* mDrawBars[kBarCount] = {};
};

}  // namespace UC
