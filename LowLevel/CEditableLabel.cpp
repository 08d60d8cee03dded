// The base of one-line text editors, and the interfaces through which editing reaches its page.
#include "LowLevel/CEditableLabel.h"

namespace UC {

CEditableLabel::CEditableLabel(int16_t inWidth, int16_t inHeight, Colour inTextColour, Colour inBackgroundColour,
                               uint32_t inFontId, uint32_t inFlags)
    : mTextColour(inTextColour), mBackgroundColour(inBackgroundColour), mFontId(inFontId), mFlags(inFlags)
{
    mBounds = Rect{0, 0, inWidth, inHeight};
}

}  // namespace UC
