// A preset button of the ZR46 template's preset page.
#pragma once

#include "LowLevel/SimpleGraphicControl.h"

namespace UC {

class CZR46PresetButton : public SimpleGraphicControl
{
public:
    CZR46PresetButton(Point inPosition = Point{0, 0}, Colour inFrameColour = 0x0000, Colour inFaceColour = 0x7FFF,
                      Colour inThirdColour = 0x0000);
    void ParameterChanged(UIParameter*, int16_t) override {}
    void DrawControl() override;

    Colour mFaceColour;
    Colour mFrameColour;
    Colour mThirdColour;  // kept, not drawn
};

}  // namespace UC
