// The small slider of the ZR46 template's mini panels and of the rack view, drawn on the colour
// already on the screen.
#pragma once

#include "LowLevel/SliderControl.h"

namespace UC {

class CZR46BitmapSliderSmall : public SliderControl
{
public:
    CZR46BitmapSliderSmall(Colour inBackgroundColour, int32_t inColourScheme = 0);
    void DrawControl() override;
    // 0..5; other values are ignored.
    void SetColourScheme(int32_t inScheme);

    // p x 0.125 in double precision, truncated (0..15).
    static int32_t Travel(int32_t inPosition) { return static_cast<int32_t>(static_cast<double>(inPosition) * 0.125); }

    Colour mBackgroundColour;
    int32_t mColourScheme;
};

}  // namespace UC
