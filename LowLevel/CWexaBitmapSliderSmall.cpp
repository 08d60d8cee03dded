// The small slider of the Wexa template's mini panels and of the rack view.
#include "LowLevel/CWexaBitmapSliderSmall.h"

#include "LowLevel/CDrawState.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

// Paints a small slider as a strip with a cap and optional encoder marks. DrawControl scales the
// position to the length of the bounds along the current axis, then draws background, strip, gap
// between two values, cap and marks in that order, because each may cover the one before. A
// vertical cap rises from the bottom, a horizontal one moves right from the left edge.
CWexaBitmapSliderSmall::CWexaBitmapSliderSmall(int32_t inOrientation, Colour inBackgroundColour)
    : mBackgroundColour(inBackgroundColour), mVertical(inOrientation >= 1 ? 1 : 0)
{
    mBounds.w = mVertical ? 8 : 22;
    mBounds.h = mVertical ? 28 : 8;
}

void CWexaBitmapSliderSmall::DrawControl()
{
    CDrawState saved;
    const int32_t x = mBounds.x;
    const int32_t y = mBounds.y;
    CDisplay::SetForegroundColour(mBackgroundColour);
    Fill(x, y, mBounds.w, mBounds.h, mBackgroundColour);
    const int32_t length = mVertical ? mBounds.h : mBounds.w;
    const int32_t shown = mTwoValues ? mSecondPosition : mPosition;
    // The product comes before the division so that whole-number arithmetic keeps the steps: with
    // length 28, position 64 gives 21 * 64 / 127 = 10 and 127 gives 21.
    const int32_t travel = (length - 7) * shown / 127;
    const int32_t gap = travel - (length - 7) * mPosition / 127;
    Colour encoder = 0;
    const bool marked = GetEncoderColour(&encoder);
    if (mVertical) {
        DrawWidgetRaw(GetWidgetImage(kImageWexaSmallSliderStrip), static_cast<int16_t>(x + 2), static_cast<int16_t>(y));
        const int32_t capTop = y + mBounds.h - travel - 6;
        if (mTwoValues) {
            DrawVerticalGap(x + 2, capTop, 5, gap);
        }
        DrawWidgetRaw(GetWidgetImage(kImageWexaSmallSliderCapVertical), static_cast<int16_t>(x), static_cast<int16_t>(capTop));
        if (marked) {
            // The two bands leave the middle row, capTop + 2, free, so the cap picture still shows
            // there.
            Fill(x, capTop, 6, 2, encoder);
            Fill(x, capTop + 3, 6, 2, encoder);
        }
    } else {
        Fill(x, y + 2, mBounds.w, 2, Palette::kBlack);
        const int32_t capLeft = x + travel + 1;
        if (mTwoValues) {
            DrawHorizontalGap(y + 2, 2, capLeft, 5, gap);
        }
        DrawWidgetRaw(GetWidgetImage(kImageWexaSmallSliderCapHorizontal), static_cast<int16_t>(capLeft),
                      static_cast<int16_t>(y));
        if (marked) {
            Fill(capLeft, y, 2, 6, encoder);
            Fill(capLeft + 3, y, 2, 6, encoder);
        }
    }
}

}  // namespace UC
