// The slider of the ZR46 template's single-module and zoom pages: a coloured cap on a track.
#include "LowLevel/CZR46BitmapSlider.h"

#include "LowLevel/CDrawState.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

namespace {

// Paints a vertical slider whose cap is a flat fill with a shading picture on top. The two scheme
// functions guard the colour table, and DrawControl takes the cap's normal colour through them.
// Travel moves the cap up from the bottom; track, gap, cap, shading and marks follow in that order
// because each may cover the one before.
constexpr Colour kSchemeColours[] = {Palette::kWhite, 0x6F28, 0x09EA, Palette::kLightGrey, Palette::kRed, Palette::kBlack};
constexpr int32_t kSchemeCount = sizeof kSchemeColours / sizeof kSchemeColours[0];

}  // namespace

bool IsZR46Scheme(int32_t inScheme)
{
    return inScheme >= 0 && inScheme < kSchemeCount;
}

Colour ZR46SchemeColour(int32_t inScheme)
{
    // An unknown scheme falls back to entry 0, white, so the index stays inside the table.
    return kSchemeColours[IsZR46Scheme(inScheme) ? inScheme : 0];
}

CZR46BitmapSlider::CZR46BitmapSlider(Colour inBackgroundColour, int32_t inColourScheme, bool inEnabled)
    : mBackgroundColour(inBackgroundColour), mColourScheme(inColourScheme)
{
    mBounds.w = 18;
    mBounds.h = 49;
    mEnabled = inEnabled ? 1 : 0;
}

void CZR46BitmapSlider::DrawControl()
{
    CDrawState saved;
    const int32_t x = mBounds.x;
    const int32_t y = mBounds.y;
    Fill(x, y, mBounds.w, mBounds.h, mBackgroundColour);
    DrawWidgetImage(GetWidgetImage(kImageZR46SliderTrack), static_cast<int16_t>(x + 5), static_cast<int16_t>(y + 2));
    if (!IsEnabled()) {
        CDisplay::SetBackgroundColour(Palette::kWhite);
        CDisplay::FillRectBlended(Rect{static_cast<int16_t>(x + 7), static_cast<int16_t>(y + 2), 3, 45}, 128);
    }
    const int32_t shown = mTwoValues ? mSecondPosition : mPosition;
    // Position 0 gives y + 39 and 127 gives y + 1, so the cap's nine rows stay inside the height
    // of 49.
    const int32_t capTop = y + 39 - Travel(shown);
    if (mTwoValues) {
        DrawVerticalGap(x + 8, capTop, 9, Travel(shown) - Travel(mPosition));
    }
    Colour cap = ZR46SchemeColour(mColourScheme);
    Colour encoder = 0;
    // The disabled state wins over the encoder colour, which is not even looked up then.
    if (!IsEnabled()) {
        cap = Palette::kLightGrey;
    } else if (GetEncoderColour(&encoder)) {
        cap = encoder;
    }
    Fill(x + 1, capTop, 15, 9, cap);
    DrawWidgetImage(GetWidgetImage(kImageZR46SliderCapShading), static_cast<int16_t>(x + 2), static_cast<int16_t>(capTop));
    if (mColourScheme == 0 || mColourScheme == 1) {
        Fill(x + 1, capTop + 2, 6, 3, Palette::kBlack);
        Fill(x + 10, capTop + 2, 6, 3, Palette::kBlack);
    }
}

}  // namespace UC
