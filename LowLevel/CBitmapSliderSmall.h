// The small horizontal slider of the sequencer's right-hand menu.
#pragma once

#include "LowLevel/SliderControl.h"

namespace UC {

class CBitmapSliderSmall : public SliderControl
{
public:
    // Drawn horizontally whatever the direction.
    CBitmapSliderSmall(Colour inBackgroundColour, int32_t inDirection = 0);
    void DrawControl() override;

    Colour mBackgroundColour;
    int32_t mDirection;
};

}  // namespace UC
