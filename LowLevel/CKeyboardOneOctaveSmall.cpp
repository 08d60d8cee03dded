// The one-octave keyboard icon of the keyboard-follow editor, whole or as its left half.
#include "LowLevel/CKeyboardOneOctaveSmall.h"

#include <initializer_list>

#include "LowLevel/CDrawState.h"
#include "LowLevel/ScreenClip.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

void BlackKey(int32_t inX, int32_t inY)
{
    CDisplay::SetBackgroundColour(Palette::kBlack);
    CDisplay::DrawRectangle(Rect{static_cast<int16_t>(inX), static_cast<int16_t>(inY), 2, 12}, kDrawFill);
}

}  // namespace

CKeyboardOneOctaveSmall::CKeyboardOneOctaveSmall(Point inPosition, bool inHalf) : mHalf(inHalf ? 1 : 0)
{
    // The half icon is 12 pixels wide, so it ends at x + 11, just before the key edge at x + 12
    // that only the whole icon draws.
    mBounds = Rect{inPosition.x, inPosition.y, static_cast<int16_t>(inHalf ? 12 : 22), 22};
}

void CKeyboardOneOctaveSmall::DrawContent()
{
    CDrawState saved;
    const int32_t x = mBounds.x;
    const int32_t y = mBounds.y;
    CDisplay::SetForegroundColour(Palette::kLightGrey);
    CDisplay::SetBackgroundColour(Palette::kWhite);
    CDisplay::DrawRectangle(mBounds, kDrawFrame | kDrawFill);
    ShapeRow(y + 1, x + 1, x + mBounds.w - 2, Palette::kLightGrey);
    // Each black key is 2 wide and 12 high, filling y + 1 to y + 12.
    for (int32_t key : {2, 5, 8}) {
        BlackKey(x + key, y + 1);
    }
    // These edges between white keys start at y + 13, directly below the black keys, so they don't
    // draw over them.
    for (int32_t edge : {3, 6, 9}) {
        ShapeColumn(x + edge, y + 13, y + 20, Palette::kLightGrey);
    }
    if (!mHalf) {
        BlackKey(x + 14, y + 1);
        BlackKey(x + 17, y + 1);
        // No black key stands at x + 12, so this edge runs almost the full height, while the two
        // after it start below their black keys.
        ShapeColumn(x + 12, y + 2, y + 20, Palette::kLightGrey);
        ShapeColumn(x + 15, y + 13, y + 20, Palette::kLightGrey);
        ShapeColumn(x + 18, y + 13, y + 20, Palette::kLightGrey);
    }
}

}  // namespace UC
