// The editor page of one Tovrin filter, whose resonance knob is disabled for the one-pole high-pass.
#pragma once

#include "HighLevel/CFamilyModulePage.h"

namespace UC {

class CTovrinFilterSingle : public CFamilyModulePage
{
public:
    enum : int8_t { kCutoff, kResonance, kType, kNavCount };
    static constexpr int32_t kTypeParameter = 11;
    static constexpr int32_t kHighPassCode = 6;

    explicit CTovrinFilterSingle(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    // The resonance rule for a type step; a step outside the list counts as no high-pass.
    void ApplyResonanceRule(int32_t inStep);
    // The stored filter code of a type step; -1 for a step outside the list.
    static int32_t FilterCodeOfStep(int32_t inStep);
};

}  // namespace UC
