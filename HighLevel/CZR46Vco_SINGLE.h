// The editor page of one ZR46 oscillator, whose pulse-width controls follow the waveform and the
// internal PWM switch.
#pragma once

#include "HighLevel/CFamilyModulePage.h"

namespace UC {

class CZR46Vco_SINGLE : public CFamilyModulePage
{
public:
    enum : int8_t { kFeet, kTune, kWidth, kWaveform, kPwmSwitch, kPwmDepth, kPwmSpeed, kNavCount };

    explicit CZR46Vco_SINGLE(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void UpdatePwmControls();
    static constexpr PwmControls kPwmControls = {kWidth, kPwmSwitch, kPwmDepth, kPwmSpeed, kTune};

    int16_t mShape = 0;
    int16_t mPwm = 0;
};

}  // namespace UC
