// The TV3 template's lever switch of two to four positions.
#include "LowLevel/CTV3Switch.h"

#include "LowLevel/CDrawState.h"
#include "LowLevel/SkinColours.h"

namespace UC {

// Draws a lever switch as a black plate with a disc for the lever. ParameterChanged stores the raw
// value and redraws; DrawControl turns it into a row, counted from the other end when reversed.
// The position count is held to 2 to 4 before the height is derived from it.
CTV3Switch::CTV3Switch(int32_t inPositions, bool inLarge, Colour inLeverColour, bool inReversed)
    : mPositions(inPositions < 2 ? 2 : (inPositions > 4 ? 4 : inPositions)), mLarge(inLarge ? 1 : 0),
      mLeverColour(inLeverColour), mLeverRadius(inLarge ? 5 : 2), mStep(inLarge ? 10 : 5), mReversed(inReversed ? 1 : 0)
{
    // Small 11, 16 or 21 high, large 22, 32 or 42.
    mBounds.w = inLarge ? 11 : 5;
    mBounds.h = static_cast<int16_t>(inLarge ? 10 * mPositions + 2 : 5 * mPositions + 1);
}

void CTV3Switch::ParameterChanged(UIParameter*, int16_t inValue)
{
    mSelected = inValue;
    Redraw();
}

void CTV3Switch::DrawControl()
{
    CDrawState saved;
    CDisplay::SetBackgroundColour(Palette::kBlack);
    CDisplay::DrawRectangle(mBounds, kDrawRounded | kDrawFill);
    // Reversed with 3 positions, selection 0 becomes position 2: a small lever is then centred 2 *
    // 5 + 2 + 1 = 13 rows down.
    const int32_t position = mReversed ? mPositions - 1 - mSelected : mSelected;
    CDisplay::SetBackgroundColour(mLeverColour);
    CDisplay::FillDisc(Point{static_cast<int16_t>(mBounds.x + mLeverRadius),
                             static_cast<int16_t>(mBounds.y + position * mStep + mLeverRadius + 1)},
                       static_cast<int16_t>(mLeverRadius));
}

}  // namespace UC
