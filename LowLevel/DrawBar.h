// The organ drawbar of the tone-wheel page: a knob pulled down over a shaft of digits.
#pragma once

#include "LowLevel/SimpleGraphicControl.h"

namespace UC {

class DrawBar : public SimpleGraphicControl
{
public:
    static constexpr int16_t kMaxSteps = 8;

    DrawBar(Colour inBackgroundColour, Colour inKnobColour, Colour inFrameColour);
    // The raw value, 0..8: the drawbar parameter has that range.
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void DrawControl() override;

    int16_t mSteps = 0;
    Colour mBackgroundColour;
    Colour mKnobColour;
    Colour mFrameColour;
};

}  // namespace UC
