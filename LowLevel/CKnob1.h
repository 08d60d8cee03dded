// The generic knob of the product's own pages: a face, a pointer and a ring, drawn from primitives.
#pragma once

#include "LowLevel/KnobControl.h"
#include "LowLevel/KnobPictures.h"

namespace UC {

struct WidgetImage;

class CKnob1 : public KnobControl
{
public:
    CKnob1(int16_t inRadius, Colour inKnobColour, Colour inFillColour, Colour inBackgroundColour);
    void DrawControl() override;

    Colour mBackgroundColour;
    int16_t mRadius;
    Colour mKnobColour;
    Colour mFillColour;
    const WidgetImage* mRingMask;

private:
    KnobLook Look();
    void DrawFace(const KnobLook& inLook, const Rect& inArea);

    int16_t mPictureSlot = KnobPictures::kNoSlot;
    int16_t mFace = KnobPictures::kNoFace;
};

}  // namespace UC
