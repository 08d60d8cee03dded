// The slider of the effect and arpeggiator pages: the program slider's artwork on a track of any height.
#include "LowLevel/CArpeggioBitmapSlider.h"

#include <cstdlib>
#include <initializer_list>

#include "LowLevel/CDrawState.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

// Draws a vertical slider 20 pixels wide whose height the caller chooses. DrawControl paints in
// layers, each over the last: background, track, value bar, cap, encoder mark. DrawTrack supplies
// the second layer and picks its picture by the enabled state.
CArpeggioBitmapSlider::CArpeggioBitmapSlider(int16_t inHeight, Colour inBackgroundColour)
    : mUpColour(gDerivedColours[29]), mDownColour(gDerivedColours[28]), mBackgroundColour(inBackgroundColour)
{
    mBounds.w = 20;
    mBounds.h = inHeight;
}

// The track picture stretched to the height: its first four rows, row 4 repeated, its last four rows.
void CArpeggioBitmapSlider::DrawTrack()
{
    const WidgetImage& image = GetWidgetImage(IsEnabled() ? kImageProgramSliderTrack : kImageArpeggioSliderTrackGrey);
    const AlphaPixel* pixels = static_cast<const AlphaPixel*>(image.data);
    const int16_t x = static_cast<int16_t>(mBounds.x + 6);
    const int16_t w = static_cast<int16_t>(image.width);
    DrawAlphaPixels(Rect{x, mBounds.y, w, 4}, pixels, w);
    // At a height of 60 this fills rows 4 to 55 with picture row 4, between the two fixed ends of
    // four rows.
    for (int32_t row = 0; row < mBounds.h - 8; ++row) {
        DrawAlphaPixels(Rect{x, static_cast<int16_t>(mBounds.y + 4 + row), w, 1}, pixels + 4 * w, w);
    }
    DrawAlphaPixels(Rect{x, static_cast<int16_t>(mBounds.y + mBounds.h - 4), w, 4}, pixels + (image.height - 4) * w, w);
}

void CArpeggioBitmapSlider::DrawControl()
{
    CDrawState saved;
    const int32_t x = mBounds.x;
    const int32_t h = mBounds.h;
    Fill(x, mBounds.y - 1, mBounds.w + 2, h + 3, mBackgroundColour);
    DrawTrack();
    const int32_t shown = mTwoValues ? mSecondPosition : mPosition;
    // The cap rises as the value grows: at a height of 100, value 0 puts its top at y + 88 and 127
    // at y + 2.
    const int32_t capTop = mBounds.y + h - (h - 14) * shown / 127 - 12;
    if (mTwoValues) {
        // A difference of 64 gives 2944 / 127 = 23, less 1: a bar of 22 pixels. It runs from the
        // cap, which shows the second position, up or down towards the first.
        const int32_t length = 46 * std::abs(mPosition - mSecondPosition) / 127 - 1;
        if (mSecondPosition < mPosition) {
            FillBar(x + 8, capTop + 6 - length, 2, length, mDownColour);
        } else {
            FillBar(x + 8, capTop + 4, 2, length, mUpColour);
        }
    }
    const WidgetImage& cap = GetWidgetImage(IsEnabled() ? kImageProgramSliderCap : kImageProgramSliderCapGrey);
    DrawWidgetImage(cap, static_cast<int16_t>(x + 1), static_cast<int16_t>(capTop));
    Colour encoder = 0;
    if (!mTwoValues && GetEncoderColour(&encoder)) {
        // Three lines joined on their left form an E, drawn after the cap so that it stays
        // visible.
        for (int32_t row : {1, 4, 7}) {
            CDisplay::DrawHLine(static_cast<int16_t>(capTop + row), static_cast<int16_t>(x + 2),
                                static_cast<int16_t>(x + 15), encoder);
        }
        CDisplay::DrawVLine(static_cast<int16_t>(x + 2), static_cast<int16_t>(capTop + 1),
                            static_cast<int16_t>(capTop + 7), encoder);
    }
}

}  // namespace UC
