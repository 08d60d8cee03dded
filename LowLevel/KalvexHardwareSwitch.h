// A look-alike of a front-panel switch, lit red when on; the page sets it and redraws.
#pragma once

#include "LowLevel/SimpleGraphicControl.h"

namespace UC {

class KalvexHardwareSwitch : public SimpleGraphicControl
{
public:
    explicit KalvexHardwareSwitch(bool inOn = false, int16_t inSize = 14);
    void ParameterChanged(UIParameter*, int16_t) override {}
    void DrawControl() override;

    uint8_t mOn;
    int16_t mSize;
    Colour mFaceColour = 0;
    Colour mEdgeColour = 0;
};

}  // namespace UC
