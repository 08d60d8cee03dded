// The small program slider of the rack view.
#include "LowLevel/CProgramBitmapSliderSmall.h"

#include "LowLevel/CDrawState.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

// Draws a narrow vertical slider directly from raw pixels: background, strip, an optional gap
// between two values, then the cap. The cap follows the second value when there are two, and takes
// the encoder's colour when one is assigned.
CProgramBitmapSliderSmall::CProgramBitmapSliderSmall(Colour inBackgroundColour) : mBackgroundColour(inBackgroundColour)
{
    mBounds.w = 20;
    mBounds.h = 50;
}

void CProgramBitmapSliderSmall::DrawControl()
{
    CDrawState saved;
    const int32_t x = mBounds.x;
    const int32_t y = mBounds.y;
    const int32_t h = mBounds.h;
    CDisplay::SetForegroundColour(mBackgroundColour);
    Fill(x - 1, y, mBounds.w + 2, h + 1, mBackgroundColour);
    const WidgetImage& strip = GetWidgetImage(kImageProgramSmallSliderStrip);
    // Limited to the height of the strip, so no rows are read past the end of its pixels.
    DrawRawPixels(Rect{static_cast<int16_t>(x + 2), static_cast<int16_t>(y), 2,
                       static_cast<int16_t>(h < strip.height ? h : strip.height)},
                  static_cast<const Colour*>(strip.data), strip.width);
    const int32_t shown = mTwoValues ? mSecondPosition : mPosition;
    // For h 50, a value of 127 travels the full 44 pixels and puts the cap at y + 1, while 0 puts
    // it at y + 45.
    const int32_t travel = (h - 6) * shown / 127;
    const int32_t capTop = y + h - travel - 5;
    if (mTwoValues) {
        DrawVerticalGap(x + 2, capTop, 5, travel - (h - 6) * mPosition / 127);
    }
    DrawWidgetRaw(GetWidgetImage(kImageProgramSmallSliderCap), static_cast<int16_t>(x), static_cast<int16_t>(capTop));
    Colour encoder = 0;
    if (GetEncoderColour(&encoder)) {
        // Two bands of two rows, leaving the middle row of the cap visible between them.
        Fill(x, capTop, 6, 2, encoder);
        Fill(x, capTop + 3, 6, 2, encoder);
    }
}

}  // namespace UC
