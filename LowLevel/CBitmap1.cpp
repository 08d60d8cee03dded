// A one-bit picture: its set bits painted in a colour, the rest left as it is.
#include "LowLevel/CBitmap1.h"

#include "LowLevel/CDrawState.h"

namespace UC {

CBitmap1::CBitmap1(const Bitmap1& inImage) : mImage(inImage)
{
    mBounds.w = static_cast<int16_t>(inImage.w);
    mBounds.h = static_cast<int16_t>(inImage.h);
}

void CBitmap1::DrawContent()
{
    CDrawState saved;
    if (mColour != 0x0000) {
        CDisplay::SetForegroundColour(mColour);
        CDisplay::SetBackgroundColour(mColour);
    }
    CDisplay::DrawBitmap(GetPosition(), mImage, true);
}

}  // namespace UC
