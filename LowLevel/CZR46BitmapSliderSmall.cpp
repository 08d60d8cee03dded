// The small slider of the ZR46 template's mini panels and of the rack view.
#include "LowLevel/CZR46BitmapSliderSmall.h"

#include "LowLevel/CDrawState.h"
#include "LowLevel/CZR46BitmapSlider.h"
#include "LowLevel/ScreenClip.h"
#include "LowLevel/SkinColours.h"

namespace UC {

CZR46BitmapSliderSmall::CZR46BitmapSliderSmall(Colour inBackgroundColour, int32_t inColourScheme)
    : mBackgroundColour(inBackgroundColour), mColourScheme(IsZR46Scheme(inColourScheme) ? inColourScheme : 0)
{
    mBounds.w = 8;
    mBounds.h = 22;
}

void CZR46BitmapSliderSmall::SetColourScheme(int32_t inScheme)
{
    if (IsZR46Scheme(inScheme)) {
        mColourScheme = inScheme;
    }
}

void CZR46BitmapSliderSmall::DrawControl()
{
    CDrawState saved;
    const int32_t x = mBounds.x;
    const int32_t y = mBounds.y;
    // The panel behind it shows through: its colour is the one at the top-left corner.
    Fill(x, y, mBounds.w, mBounds.h, ReadScreenPixel(x, y));
    Fill(x + 3, y, 2, 22, Palette::kBlack);
    const int32_t shown = mTwoValues ? mSecondPosition : mPosition;
    const int32_t capTop = y + 17 - Travel(shown);
    if (mTwoValues) {
        DrawVerticalGap(x + 3, capTop, 5, Travel(shown) - Travel(mPosition));
    }
    const Colour scheme = ZR46SchemeColour(mColourScheme);
    Colour cap = scheme;
    GetEncoderColour(&cap);
    Fill(x + 1, capTop, 6, 5, cap);
    const Colour mark = scheme == Palette::kWhite || scheme == 0x6F28 ? Palette::kBlack : Palette::kWhite;
    Fill(x + 1, capTop + 2, 2, 1, mark);
    Fill(x + 5, capTop + 2, 2, 1, mark);
}

}  // namespace UC
