// The small program slider of the rack view.
#pragma once

#include "LowLevel/SliderControl.h"

namespace UC {

class CProgramBitmapSliderSmall : public SliderControl
{
public:
    explicit CProgramBitmapSliderSmall(Colour inBackgroundColour);
    void DrawControl() override;

    Colour mBackgroundColour;
};

}  // namespace UC
