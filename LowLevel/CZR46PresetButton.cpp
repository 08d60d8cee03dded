// A preset button of the ZR46 template's preset page.
#include "LowLevel/CZR46PresetButton.h"

#include "LowLevel/CDrawState.h"

namespace UC {

// Draws a rounded button, 12 by 12 pixels, with its top-left corner at the given point; parameter
// changes have no effect on it.
CZR46PresetButton::CZR46PresetButton(Point inPosition, Colour inFrameColour, Colour inFaceColour, Colour inThirdColour)
    : mFaceColour(inFaceColour), mFrameColour(inFrameColour), mThirdColour(inThirdColour)
{
    mBounds = Rect{inPosition.x, inPosition.y, 12, 12};
}

void CZR46PresetButton::DrawControl()
{
    CDrawState saved;
    CDisplay::SetForegroundColour(mFrameColour);
    CDisplay::SetBackgroundColour(mFaceColour);
    // The frame takes the foreground colour and the face the background colour.
    CDisplay::DrawInsetRectangle(mBounds, kDrawRounded | kDrawFill | kDrawFrame);
}

}  // namespace UC
