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
// was drawn with last is copied from the picture kept then. Otherwise a knob of a style seen before
// starts from the kept picture of its face, and its ring is blended afresh only where the pointer
// changed the face.
void CKnob1::DrawControl()
{
    const KnobLook look = Look();
    const Rect area = {static_cast<int16_t>(mBounds.x - 1), static_cast<int16_t>(mBounds.y - 1),
                       static_cast<int16_t>(mBounds.w + 2), static_cast<int16_t>(mBounds.h + 2)};
    if (!KnobPictures::CanKeep(look, area)) {
        CDrawState saved;
        DrawFace(look, area);
        DrawPointers(mRadius);
        DrawWidgetMask(*mRingMask, mBounds.x, mBounds.y, mKnobColour);
        return;
    }
    if (KnobPictures::Draw(mPictureSlot, look, area))
        return;
    {
        CDrawState saved;
        if (KnobPictures::DrawFace(mFace, look, area)) {
            CDisplay::SetForegroundColour(look.pointer);
            CDisplay::SetBackgroundColour(look.face);
        } else {
            DrawFace(look, area);
            mFace = KnobPictures::KeepFace(look, area);
        }
        DrawPointers(mRadius);
    }
    mPictureSlot = KnobPictures::BlendRingAndKeep(mFace, look, area);
}

// The square and the disc, leaving the pointer's colour in the foreground and the face's in the background.
void CKnob1::DrawFace(const KnobLook& inLook, const Rect& inArea)
{
    CDisplay::SetBackgroundColour(inLook.surround);
    CDisplay::DrawRectangle(inArea, kDrawFill);
    CDisplay::SetForegroundColour(inLook.pointer);
    CDisplay::SetBackgroundColour(inLook.face);
    CDisplay::FillDisc(Centre(mRadius), mRadius);
}

}  // namespace UC
