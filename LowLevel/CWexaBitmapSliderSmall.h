// The small slider of the Wexa template's mini panels and of the rack view.
#pragma once

#include "LowLevel/SliderControl.h"

namespace UC {

class CWexaBitmapSliderSmall : public SliderControl
{
public:
    // Orientation 0 horizontal, 1 or more vertical.
    CWexaBitmapSliderSmall(int32_t inOrientation, Colour inBackgroundColour);
    void DrawControl() override;
    // Changes only the drawing's orientation, not the size.
    void SetDirection(int32_t inDirection) { mVertical = inDirection >= 1 ? 1 : 0; }

    Colour mBackgroundColour;
    uint8_t mVertical;
};

}  // namespace UC
