// The small horizontal slider of the sequencer's right-hand menu.
#include "LowLevel/CBitmapSliderSmall.h"

#include "LowLevel/CDrawState.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

CBitmapSliderSmall::CBitmapSliderSmall(Colour inBackgroundColour, int32_t inDirection)
    : mBackgroundColour(inBackgroundColour), mDirection(inDirection)
{
    mBounds.w = 34;
    mBounds.h = 9;
}

void CBitmapSliderSmall::DrawControl()
{
    // No two-value display: the cap always shows the last position.
    CDrawState saved;
    const int32_t x = mBounds.x;
    const int32_t y = mBounds.y;
    Fill(x - 3, y - 1, mBounds.w + 10, mBounds.h + 3, mBackgroundColour);
    DrawWidgetImage(GetWidgetImage(kImageSmallSliderTrack), static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 2));
    const int32_t px = mPosition * 21 / 127;
    DrawWidgetImage(GetWidgetImage(kImageSmallSliderCap), static_cast<int16_t>(x + 3 + px), static_cast<int16_t>(y));
}

}  // namespace UC
