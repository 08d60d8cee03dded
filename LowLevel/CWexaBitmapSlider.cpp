// The slider of the Wexa template's single-module pages, vertical or horizontal.
#include "LowLevel/CWexaBitmapSlider.h"

#include "LowLevel/CDrawState.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

// Paints a slider whose cap sits where the stored position puts it, along the axis chosen at
// construction. DrawControl works from back to front: background, track picture, the gap between
// two values, the cap picture, then the encoder colour blended over the cap. Travel gives both the
// cap's offset and the length of the gap, so the two stay in step.
CWexaBitmapSlider::CWexaBitmapSlider(Colour inBackgroundColour, int32_t inOrientation, bool inEnabled)
    : mBackgroundColour(inBackgroundColour), mVertical(inOrientation >= 1 ? 1 : 0)
{
    mBounds.w = mVertical ? 12 : 51;
    mBounds.h = mVertical ? 51 : 12;
    mEnabled = inEnabled ? 1 : 0;
}

void CWexaBitmapSlider::DrawControl()
{
    CDrawState saved;
    const int32_t x = mBounds.x;
    const int32_t y = mBounds.y;
    Fill(x, y, mBounds.w, mBounds.h, mBackgroundColour);
    // With two values the cap stands at the second, and the gap is the signed distance back to the
    // first: 100 against 64 gives 30 - 19 = 11 pixels.
    const int32_t shown = mTwoValues ? mSecondPosition : mPosition;
    const int32_t px = Travel(shown);
    const int32_t gap = px - Travel(mPosition);
    Rect cap;
    if (mVertical) {
        DrawWidgetImage(GetWidgetImage(kImageWexaSliderTrackVertical), static_cast<int16_t>(x + 2), static_cast<int16_t>(y));
        // Position 0 puts the cap's top at y + 39 and 127 at y + 1, so its 11 rows stay inside the
        // height of 51.
        cap = Rect{static_cast<int16_t>(x + 1), static_cast<int16_t>(y + mBounds.h - px - 12), 10, 11};
        if (mTwoValues) {
            DrawVerticalGap(x + 4, cap.y, cap.h, gap);
        }
        DrawWidgetImage(GetWidgetImage(IsEnabled() ? kImageWexaSliderCapVertical : kImageWexaSliderCapVerticalGrey),
                        cap.x, cap.y);
    } else {
        DrawWidgetImage(GetWidgetImage(kImageWexaSliderTrackHorizontal), static_cast<int16_t>(x + 1),
                        static_cast<int16_t>(y + 2));
        cap = Rect{static_cast<int16_t>(x + px + 2), static_cast<int16_t>(y + 2), 11, 10};
        if (mTwoValues) {
            DrawHorizontalGap(y + 4, 3, cap.x, cap.w, gap);
        }
        DrawWidgetImage(GetWidgetImage(kImageWexaSliderCapHorizontal), cap.x, cap.y);
    }
    Colour encoder = 0;
    if (IsEnabled() && GetEncoderColour(&encoder)) {
        CDisplay::SetBackgroundColour(encoder);
        CDisplay::FillRectBlended(Rect{cap.x, cap.y, static_cast<int16_t>(cap.w - 2), static_cast<int16_t>(cap.h - 2)},
                                  90);
    }
}

}  // namespace UC
