// The editor page of the oscillators: range, shape, the three tuning knobs and the internal PWM,
// whose controls are enabled by the shape and the PWM switch.
#pragma once

#include "HighLevel/CModulePage.h"

namespace UC {

class CKalvexOscillator : public CModulePage
{
public:
    // Navigation indices.
    enum : int8_t { kRange, kShape, kCoarse, kFine, kWidth, kPwmSwitch, kPwmAmount, kPwmRate, kNavCount };

    explicit CKalvexOscillator(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void UpdatePwmControls();
    static constexpr PwmControls kPwmControls = {kWidth, kPwmSwitch, kPwmAmount, kPwmRate, kFine};

    int16_t mShape = 0;
    int16_t mPwm = 0;
};

}  // namespace UC
