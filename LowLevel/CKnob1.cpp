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

KnobLook CKnob1::Look()
{
    KnobLook look = {mRingMask, mRadius, mBackgroundColour, kDisabledColour, Palette::kWhite, mKnobColour,
                     mTwoValues, mPosition, mTwoValues ? mSecondPosition : 0};
    if (IsEnabled()) {
        Colour encoder = 0;
        look.face = mFillColour == Palette::kWhite && GetEncoderColour(&encoder) ? encoder : mFillColour;
        look.pointer = mKnobColour;
    }
    return look;
}

// Pages are redrawn whole far more often than their knobs change: a knob whose look is the one it
// was drawn with last is copied from the picture kept then.
void CKnob1::DrawControl()
{
    const KnobLook look = Look();
    const Rect area = {static_cast<int16_t>(mBounds.x - 1), static_cast<int16_t>(mBounds.y - 1),
                       static_cast<int16_t>(mBounds.w + 2), static_cast<int16_t>(mBounds.h + 2)};
    const bool keep = KnobPictures::CanKeep(look, area);
    if (keep && KnobPictures::Draw(mPictureSlot, look, area))
        return;
    {
        CDrawState saved;
        CDisplay::SetBackgroundColour(look.surround);
        CDisplay::DrawRectangle(area, kDrawFill);
        CDisplay::SetForegroundColour(look.pointer);
        CDisplay::SetBackgroundColour(look.face);
        CDisplay::FillDisc(Centre(mRadius), mRadius);
        DrawPointers(mRadius);
        DrawWidgetMask(*mRingMask, mBounds.x, mBounds.y, mKnobColour);
    }
    if (keep)
        mPictureSlot = KnobPictures::Keep(look, area);
}

}  // namespace UC
