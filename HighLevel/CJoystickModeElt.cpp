// The mode indicator's drawing.
#include "HighLevel/CJoystickModeElt.h"

#include "LowLevel/CDisplay.h"
#include "LowLevel/CDrawState.h"
#include "LowLevel/Font.h"

namespace UC {

namespace {

// The mode in effect is the light grey disc, the other two are salmon.
constexpr Colour kCurrentModeColour = 0x631A;
constexpr Colour kOtherModeColour = 0x7DEF;
constexpr int16_t kRadius = 5;
// Distance between disc centres, which lie at x 5, 25 and 45 from the left edge.
constexpr int16_t kPitch = 20;
constexpr const char* kDigits[3] = {"1", "2", "3"};

}  // namespace

CJoystickModeElt::CJoystickModeElt()
{
    // The width is 51, from the left edge of the first disc to the right edge of the third.
    mBounds = Rect{0, 0, 2 * kPitch + 2 * kRadius + 1, 30};
}

void CJoystickModeElt::DrawContent()
{
    CDrawState saved;
    CDisplay::SetFont(kLargeFontId);
    for (int16_t i = 0; i < 3; ++i) {
        // A mode outside 0 to 2, such as the -1 the page passes when it finds no record, leaves
        // the three discs in kOtherModeColour.
        CDisplay::SetBackgroundColour(i == mMode ? kCurrentModeColour : kOtherModeColour);
        CDisplay::FillDisc(Point{static_cast<int16_t>(mBounds.x + 5 + kPitch * i), static_cast<int16_t>(mBounds.y + 5)},
                           kRadius);
        CDisplay::SetForegroundColour(0);
        CDisplay::DrawText(Point{static_cast<int16_t>(mBounds.x + 2 + kPitch * i), static_cast<int16_t>(mBounds.y + 17)},
                           kDigits[i], 0);
    }
}

}  // namespace UC
