// A label bound to a parameter: shows its value text, framed in the colour of an assignable encoder that drives it.
#pragma once

#include "LowLevel/CLabel.h"
#include "LowLevel/SimpleGraphicControl.h"

namespace UC {

class CLabelController : public CLabel, public SimpleGraphicControl
{
public:
    CLabelController(const char* inText, int16_t inWidth, int16_t inHeight, Colour inTextColour,
                     Colour inBackgroundColour, uint32_t inFontId, uint32_t inFlags, int32_t inMargin);

    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    bool GetFrameColour(Colour* outColour) override;
    void DrawContent() override { DrawLabel(); }

    int32_t GetValue() const { return mValue; }

    // The value last heard; kNoValue before any.
    static constexpr int32_t kNoValue = -10000;
    int32_t mValue = kNoValue;
    // 1: the value text carries the parameter's unit.
    uint8_t mShowUnit = 0;
};

}  // namespace UC
