// The base of the knobs: the parameter value as a rotation of 192 steps over 270 degrees.
#include "LowLevel/KnobControl.h"

#include "LowLevel/FixedSine.h"
#include "LowLevel/SkinColours.h"

namespace UC {

// Turns parameter values into knob positions and positions into pointer lines. The change handlers
// pass values on with the scale 191; DrawPointers then works from mPosition, and from
// mSecondPosition too when mTwoValues is set, finding each line's end through Tip.
void KnobControl::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    TakeValue(inParameter, inValue, kScale);
}

void KnobControl::ParameterChangedIndexed(UIParameter* inParameter, int16_t inReference, int16_t inValue)
{
    TakeTwoValues(inParameter, inReference, inValue, kScale);
}

Point KnobControl::Tip(const Point& inCentre, int32_t inLength, int32_t inPosition)
{
    // Position 96 gives angle 192, three quarters of a clockwise turn from the right, which is up;
    // position 191 wraps to 287 - 256 = 31, down-right.
    const Point offset = RotatePointAround(inLength, AngleOf(inPosition));
    return Point{static_cast<int16_t>(inCentre.x + offset.x), static_cast<int16_t>(inCentre.y + offset.y)};
}

Point KnobControl::Centre(int32_t inRadius) const
{
    return Point{static_cast<int16_t>(mBounds.x + inRadius), static_cast<int16_t>(mBounds.y + inRadius)};
}

void KnobControl::DrawPointers(int32_t inRadius)
{
    const Point centre = Centre(inRadius);
    if (!mTwoValues) {
        CDisplay::DrawAntialiasedLine(centre, Tip(centre, PointerLength(inRadius), mPosition));
        return;
    }
    // The sector takes the smaller position first, whichever value it belongs to; the colour alone
    // tells which one is lower.
    const int32_t low = mPosition < mSecondPosition ? mPosition : mSecondPosition;
    const int32_t high = mPosition < mSecondPosition ? mSecondPosition : mPosition;
    const Colour background = CDisplay::GetDrawContext().background;
    CDisplay::SetBackgroundColour(mSecondPosition < mPosition ? Palette::kGreen : Palette::kRed);
    CDisplay::FillSector(centre, static_cast<int16_t>(inRadius - 1), AngleOf(low), AngleOf(high));
    // The sector colour must not stay behind as the background of later drawing.
    CDisplay::SetBackgroundColour(background);
    CDisplay::DrawAntialiasedLine(centre, Tip(centre, inRadius - 1, mPosition));
    CDisplay::DrawAntialiasedLine(centre, Tip(centre, inRadius - 1, mSecondPosition));
}

}  // namespace UC
