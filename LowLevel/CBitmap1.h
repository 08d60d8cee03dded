// A one-bit picture: its set bits painted in a colour, the rest left as it is.
#pragma once

#include "LowLevel/CGraphic.h"

namespace UC {

class CBitmap1 : public CGraphic
{
public:
    explicit CBitmap1(const Bitmap1& inImage);
    void DrawContent() override;

    Bitmap1 mImage;
    // Black paints in the current foreground colour.
    Colour mColour = 0x0000;
};

}  // namespace UC
