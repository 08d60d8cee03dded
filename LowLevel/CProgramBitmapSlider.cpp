// The slider of the program pages: a cap on a 50-pixel track.
#include "LowLevel/CProgramBitmapSlider.h"

#include "LowLevel/CDrawState.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

// Draws a vertical slider from scratch at each call: background, track, then a cap whose height
// follows the position. With two values the cap shows the second one, and a coloured bar joins it
// to the place of the first.
CProgramBitmapSlider::CProgramBitmapSlider(Colour inBackgroundColour)
    : mUpColour(gDerivedColours[29]), mDownColour(gDerivedColours[28]), mBackgroundColour(inBackgroundColour)
{
    mBounds.w = 20;
    mBounds.h = 50;
}

void CProgramBitmapSlider::DrawControl()
{
    CDrawState saved;
    const int32_t x = mBounds.x;
    const int32_t y = mBounds.y;
    const int32_t h = mBounds.h;
    CDisplay::SetBackgroundColour(mBackgroundColour);
    CDisplay::DrawRectangle(Rect{mBounds.x, static_cast<int16_t>(y - 1), static_cast<int16_t>(mBounds.w + 2),
                                 static_cast<int16_t>(h + 3)},
                            kDrawFill);
    DrawWidgetImage(GetWidgetImage(kImageProgramSliderTrack), static_cast<int16_t>(x + 6), static_cast<int16_t>(y));
    // For h 50, position 64 gives 36 * 64 / 128 = 18 and a cap at y + 20; position 0 puts it at y
    // + 38. A reset position of -1 also divides to 0, so it draws like 0.
    const int32_t travel1 = (h - 14) * mPosition / 128;
    int32_t capTop = y + h - travel1 - 12;
    if (mTwoValues) {
        const int32_t travel2 = (h - 14) * mSecondPosition / 128;
        capTop = y + h - travel2 - 12;
        // First value 64 and second 32 give travels of 18 and 9: d is -9, the cap sits at y + 29
        // and the bar fills the 9 rows above it. A positive d fills downwards from inside the cap.
        const int32_t d = travel2 - travel1;
        if (d < 0) {
            FillBar(x + 8, capTop + d, 2, -d, mDownColour);
        } else {
            FillBar(x + 8, capTop + 8, 2, d, mUpColour);
        }
    }
    Colour encoder = 0;
    if (!IsEnabled()) {
        DrawWidgetImage(GetWidgetImage(kImageProgramSliderCapGrey), static_cast<int16_t>(x + 1), static_cast<int16_t>(capTop));
    } else {
        DrawWidgetImage(GetWidgetImage(kImageProgramSliderCap), static_cast<int16_t>(x + 1), static_cast<int16_t>(capTop));
        if (GetEncoderColour(&encoder)) {
            CDisplay::SetBackgroundColour(encoder);
            CDisplay::FillRectBlended(Rect{static_cast<int16_t>(x + 1), static_cast<int16_t>(capTop), 17, 10}, 90);
        }
    }
}

}  // namespace UC
