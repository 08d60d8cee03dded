// The slider of the program pages: a cap on a 50-pixel track.
#pragma once

#include "LowLevel/SliderControl.h"

namespace UC {

class CProgramBitmapSlider : public SliderControl
{
public:
    explicit CProgramBitmapSlider(Colour inBackgroundColour);
    void DrawControl() override;
    // Forgets the drawn position, as at construction, so the next value redraws the cap.
    void ResetPosition() { mPosition = -1; }

    int32_t mLength = 50;
    Colour mUpColour;
    Colour mDownColour;
    Colour mBackgroundColour;
};

}  // namespace UC
