// The editor page of one Tovrin oscillator, whose width knob is enabled only for the square wave.
#pragma once

#include "HighLevel/CFamilyModulePage.h"

namespace UC {

class CTovrinOscSingle : public CFamilyModulePage
{
public:
    enum : int8_t { kRange, kFine, kCoarse, kWidth, kShape, kNavCount };
    static constexpr int32_t kShapeParameter = 12;
    static constexpr int32_t kSquareCode = 1;

    explicit CTovrinOscSingle(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    // Shows the knobs, then the range and shape values, again from their parameters.
    void Update() override;
    void UpdateWidthState();
    // The stored waveform code of a shape step; -1 for a step outside the list.
    static int32_t WaveCodeOfStep(int32_t inStep);

    int32_t mWaveCode = -1;
};

}  // namespace UC
