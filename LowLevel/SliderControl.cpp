// The base of the sliders: the parameter value as a travel of 128 steps (0..127).
#include "LowLevel/SliderControl.h"

#include "LowLevel/SkinColours.h"

namespace UC {

// Turns parameter changes into slider positions on the 0..127 scale through the inherited
// TakeValue and TakeTwoValues, and paints the bar between a cap and its reference. Both gap
// methods end in FillBar; the sign of the gap picks the side of the cap and the colour.
void SliderControl::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    TakeValue(inParameter, inValue, kScale);
}

void SliderControl::ParameterChangedIndexed(UIParameter* inParameter, int16_t inReference, int16_t inValue)
{
    TakeTwoValues(inParameter, inReference, inValue, kScale);
}

void SliderControl::FillBar(int32_t inX, int32_t inY, int32_t inW, int32_t inH, Colour inColour)
{
    // Equal cap and reference give a length of 0 and end here, leaving the background colour
    // unchanged.
    if (inW <= 0 || inH <= 0) {
        return;
    }
    CDisplay::SetBackgroundColour(inColour);
    CDisplay::DrawRectangle(Rect{static_cast<int16_t>(inX), static_cast<int16_t>(inY), static_cast<int16_t>(inW),
                                 static_cast<int16_t>(inH)},
                            kDrawFill);
}

void SliderControl::DrawVerticalGap(int32_t inBarX, int32_t inCapTop, int32_t inCapHeight, int32_t inGap)
{
    DrawVerticalGap(inBarX, inCapTop, inCapHeight, inGap, gDerivedColours[29], gDerivedColours[28]);
}

void SliderControl::DrawVerticalGap(int32_t inBarX, int32_t inCapTop, int32_t inCapHeight, int32_t inGap, Colour inUp,
                                    Colour inDown)
{
    // With inCapTop 40 and inCapHeight 10, a gap of -6 fills from row 34 for 6 rows, and a gap of
    // 6 fills from row 50.
    if (inGap < 0) {
        FillBar(inBarX, inCapTop + inGap, 2, -inGap, inDown);
    } else {
        FillBar(inBarX, inCapTop + inCapHeight, 2, inGap, inUp);
    }
}

void SliderControl::DrawHorizontalGap(int32_t inBarY, int32_t inBarHeight, int32_t inCapLeft, int32_t inCapWidth,
                                      int32_t inGap)
{
    // A cap right of the reference trails its bar to the left: inCapLeft 30 and gap 8 start the
    // bar at 22.
    if (inGap < 0) {
        FillBar(inCapLeft + inCapWidth, inBarY, -inGap, inBarHeight, gDerivedColours[28]);
    } else {
        FillBar(inCapLeft - inGap, inBarY, inGap, inBarHeight, gDerivedColours[29]);
    }
}

}  // namespace UC
