// The generic knob of the product's own pages: a face, a pointer and a ring, drawn from primitives.
#include "LowLevel/CKnob1.h"

#include "LowLevel/CDrawState.h"
#include "LowLevel/CNaviguableMenu.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

CKnob1::CKnob1(int16_t inRadius, Colour inKnobColour, Colour inFillColour, Colour inBackgroundColour)
    : mBackgroundColour(inBackgroundColour), mRadius(inRadius), mKnobColour(inKnobColour), mFillColour(inFillColour),
      mRingMask(&GetKnobRingMask(inRadius))
{
    mBounds.w = static_cast<int16_t>(2 * inRadius + 1);
    mBounds.h = mBounds.w;
}

void CKnob1::DrawControl()
{
    CDrawState saved;
    CDisplay::SetBackgroundColour(mBackgroundColour);
    CDisplay::DrawRectangle(Rect{static_cast<int16_t>(mBounds.x - 1), static_cast<int16_t>(mBounds.y - 1),
                                 static_cast<int16_t>(mBounds.w + 2), static_cast<int16_t>(mBounds.h + 2)},
                            kDrawFill);
    if (!IsEnabled()) {
        CDisplay::SetForegroundColour(Palette::kWhite);
        CDisplay::SetBackgroundColour(kDisabledColour);
    } else {
        Colour face = mFillColour;
        Colour encoder = 0;
        if (face == Palette::kWhite && GetEncoderColour(&encoder)) {
            face = encoder;
        }
        CDisplay::SetForegroundColour(mKnobColour);
        CDisplay::SetBackgroundColour(face);
    }
    CDisplay::FillDisc(Centre(mRadius), mRadius);
    DrawPointers(mRadius);
    DrawWidgetMask(*mRingMask, mBounds.x, mBounds.y, mKnobColour);
}

}  // namespace UC
