// The organ drawbar of the tone-wheel page: a knob pulled down over a shaft of digits.
#include "LowLevel/DrawBar.h"

#include "LowLevel/CDrawState.h"
#include "LowLevel/Font.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

// Turns a parameter value into a drawbar picture. ParameterChanged clamps the value into mSteps
// and calls Redraw; DrawControl clears the bounds, places the knob 9 pixels lower for each step
// and fills the shaft above it with one digit per step.
DrawBar::DrawBar(Colour inBackgroundColour, Colour inKnobColour, Colour inFrameColour)
    : mBackgroundColour(inBackgroundColour), mKnobColour(inKnobColour), mFrameColour(inFrameColour)
{
    mBounds.w = 15;
    mBounds.h = 89;
}

void DrawBar::ParameterChanged(UIParameter*, int16_t inValue)
{
    mSteps = inValue < 0 ? 0 : (inValue > kMaxSteps ? kMaxSteps : inValue);
    Redraw();
}

void DrawBar::DrawControl()
{
    CDrawState saved;
    CDisplay::SetFont(kSmallFontId);
    CDisplay::SetForegroundColour(mBackgroundColour);
    CDisplay::SetBackgroundColour(mBackgroundColour);
    CDisplay::DrawRectangle(mBounds, kDrawFill);
    const int16_t x = mBounds.x;
    const int16_t y = mBounds.y;
    // At 8 steps the knob starts at y + 74 and its 13 rows end before y + 87, inside the height of
    // 89.
    const Rect knob = {static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 2 + 9 * mSteps), 13, 13};
    // The knob's own colour is the starting value, which GetEncoderColour may replace.
    Colour fill = mKnobColour;
    GetEncoderColour(&fill);
    CDisplay::SetForegroundColour(mFrameColour);
    CDisplay::SetBackgroundColour(fill);
    CDisplay::DrawInsetRectangle(knob, kDrawRounded | kDrawFill | kDrawFrame);
    CDisplay::DrawSoftDot(static_cast<int16_t>(knob.x + 3), static_cast<int16_t>(knob.y + 9), 0xFFFF);
    CDisplay::DrawHLine(y, static_cast<int16_t>(x + 2), static_cast<int16_t>(x + 12), Palette::kBlack);
    CDisplay::DrawHLine(static_cast<int16_t>(y + 1), static_cast<int16_t>(x + 2), static_cast<int16_t>(x + 12),
                        Palette::kBlack);
    CDisplay::SetForegroundColour(0xFFFF);
    CDisplay::SetBackgroundColour(Palette::kBlack);
    for (int32_t slot = 0; slot < mSteps; ++slot) {
        // The digits run downwards in falling order: 3 steps use kImageDrawbarDigit1 + 2, + 1 and
        // + 0 from the top. The image ids must therefore stay consecutive.
        const WidgetImage& digit = GetWidgetImage(static_cast<WidgetImageId>(kImageDrawbarDigit1 + mSteps - 1 - slot));
        CDisplay::DrawBitmap(Point{static_cast<int16_t>(x + 3), static_cast<int16_t>(y + 2 + 9 * slot)},
                             Bitmap1{digit.width, digit.height, static_cast<const uint8_t*>(digit.data)}, false);
    }
}

}  // namespace UC
