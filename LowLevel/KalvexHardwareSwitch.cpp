// A look-alike of a front-panel switch, lit red when on.
#include "LowLevel/KalvexHardwareSwitch.h"

#include "LowLevel/CDrawState.h"
#include "LowLevel/SkinColours.h"

namespace UC {

// Draws a rounded box with a short bar from its middle down to its bottom, in colours chosen from
// mOn at each draw; parameter changes are ignored.
KalvexHardwareSwitch::KalvexHardwareSwitch(bool inOn, int16_t inSize) : mOn(inOn ? 1 : 0), mSize(inSize)
{
    mBounds.w = inSize;
    mBounds.h = static_cast<int16_t>(inSize - 2);
}

void KalvexHardwareSwitch::DrawControl()
{
    CDrawState saved;
    mFaceColour = mOn ? Palette::kRed : Palette::kLightGrey;
    mEdgeColour = mOn ? Palette::kDarkRed : Palette::kDarkGrey;
    CDisplay::SetForegroundColour(mEdgeColour);
    CDisplay::SetBackgroundColour(mFaceColour);
    CDisplay::DrawInsetRectangle(mBounds, kDrawRounded | kDrawFill | kDrawFrame);
    // Fill and edge now match, so the bar comes out solid.
    CDisplay::SetBackgroundColour(mEdgeColour);
    const int16_t w = mBounds.w;
    const int16_t h = mBounds.h;
    // At the default size 14 the box is 14 by 12, and the bar starts at x + 6, y + 6, 2 wide and 6
    // high.
    CDisplay::DrawInsetRectangle(Rect{static_cast<int16_t>(mBounds.x + w / 2 - 1), static_cast<int16_t>(mBounds.y + h / 2),
                                      2, static_cast<int16_t>(h / 2)},
                                 kDrawFill | kDrawFrame);
}

}  // namespace UC
