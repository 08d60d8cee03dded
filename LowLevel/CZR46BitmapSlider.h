// The slider of the ZR46 template's single-module and zoom pages: a coloured cap on a track.
#pragma once

#include "LowLevel/SliderControl.h"

namespace UC {

// The cap colour of a colour scheme 0..5: white, 0x6F28, 0x09EA, light grey, red, black.
Colour ZR46SchemeColour(int32_t inScheme);
bool IsZR46Scheme(int32_t inScheme);

class CZR46BitmapSlider : public SliderControl
{
public:
    CZR46BitmapSlider(Colour inBackgroundColour, int32_t inColourScheme, bool inEnabled = true);
    void DrawControl() override;

    // p x 0.3 in single precision, truncated.
    static int32_t Travel(int32_t inPosition) { return static_cast<int32_t>(static_cast<float>(inPosition) * 0.3f); }

    Colour mBackgroundColour;
    int32_t mColourScheme;
};

}  // namespace UC
