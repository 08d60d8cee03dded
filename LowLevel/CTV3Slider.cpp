// The TV3 template's slider, in a small and a large size.
#include "LowLevel/CTV3Slider.h"

#include "LowLevel/CDrawState.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

// Draws a slider of one of two fixed sizes as a track with a cap. Travel turns a position into
// pixels, and DrawControl subtracts them from mCapOffset, so a higher position puts the cap
// higher. With mTwoValues set the cap shows the second position and the gap to the first is drawn
// too.
CTV3Slider::CTV3Slider(int32_t inWord, bool inLarge, Colour inBackgroundColour, Colour inCapColour)
    : mUpColour(gDerivedColours[29]), mDownColour(gDerivedColours[28]), mBackgroundColour(inBackgroundColour),
      mCapColour(inCapColour), mWord(inWord), mLarge(inLarge ? 1 : 0), mFactor(inLarge ? 0.3f : 0.125f),
      mCapOffset(inLarge ? 38 : 17)
{
    mBounds.w = inLarge ? 18 : 8;
    mBounds.h = inLarge ? 49 : 22;
}

void CTV3Slider::DrawControl()
{
    CDrawState saved;
    const int32_t x = mBounds.x;
    const int32_t y = mBounds.y;
    Fill(x, y, mBounds.w, mBounds.h, mBackgroundColour);
    if (mLarge) {
        DrawWidgetImage(GetWidgetImage(kImageZR46SliderTrack), static_cast<int16_t>(x + 5), static_cast<int16_t>(y + 2));
    } else {
        Fill(x + 3, y, 2, 22, Palette::kBlack);
    }
    const int32_t shown = mTwoValues ? mSecondPosition : mPosition;
    // At position 100 a large cap starts at y + 38 - 30 + 1 = y + 9, a small one at y + 17 - 12 =
    // y + 5.
    const int32_t capTop = y + mCapOffset - Travel(shown) + (mLarge ? 1 : 0);
    const int32_t capHeight = mLarge ? 9 : 5;
    if (mTwoValues) {
        // Each travel is truncated before the subtraction, so the gap matches the pixels between
        // the two cap places.
        DrawVerticalGap(mLarge ? x + 8 : x + 3, capTop, capHeight, Travel(shown) - Travel(mPosition), mUpColour,
                        mDownColour);
    }
    Colour cap = mCapColour;
    GetEncoderColour(&cap);
    // The mark contrasts with mCapColour, not with the local copy handed to GetEncoderColour.
    const Colour mark = mCapColour == Palette::kBlack ? Palette::kWhite : Palette::kBlack;
    if (mLarge) {
        Fill(x + 1, capTop, 15, 9, cap);
        DrawWidgetImage(GetWidgetImage(kImageZR46SliderCapShading), static_cast<int16_t>(x + 2),
                        static_cast<int16_t>(capTop));
        Fill(x + 1, capTop + 2, 6, 3, mark);
        Fill(x + 10, capTop + 2, 6, 3, mark);
    } else {
        Fill(x + 1, capTop, 6, 5, cap);
        Fill(x + 1, capTop + 2, 2, 1, mark);
        Fill(x + 5, capTop + 2, 2, 1, mark);
    }
}

}  // namespace UC
