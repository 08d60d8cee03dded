// The slider of the Wexa template's single-module pages, vertical or horizontal.
#pragma once

#include "LowLevel/SliderControl.h"

namespace UC {

class CWexaBitmapSlider : public SliderControl
{
public:
    // Orientation 0 horizontal, 1 or more vertical.
    CWexaBitmapSlider(Colour inBackgroundColour, int32_t inOrientation, bool inEnabled = true);
    void DrawControl() override;

    // The cap's travel in pixels: p x 0.3 in single precision, truncated (0..38).
    static int32_t Travel(int32_t inPosition) { return static_cast<int32_t>(static_cast<float>(inPosition) * 0.3f); }

    Colour mBackgroundColour;
    uint8_t mVertical;
};

}  // namespace UC
