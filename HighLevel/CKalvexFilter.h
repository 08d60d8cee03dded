// The editor page of the filters: type, frequency, resonance, and the notch frequency, which is
// enabled only while the type is the notch.
#pragma once

#include "HighLevel/CModulePage.h"

namespace UC {

class CKalvexFilter : public CModulePage
{
public:
    enum : int8_t { kType, kFrequency, kResonance, kNotch, kNavCount };
    static constexpr int32_t kTypeParameter = 11;
    static constexpr int16_t kNotchType = 7;

    explicit CKalvexFilter(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void UpdateNotchControl();

    int16_t mType = 0;
};

}  // namespace UC
