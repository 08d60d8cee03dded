// The base of everything drawn on the screen: bounds, id, state flags, focus frame and child links.
#include "LowLevel/CGraphic.h"

#include "LowLevel/ReportAssert.h"
#include "LowLevel/CHilitePopup.h"

namespace UC {

// Handles the state that graphics share: bounds, id, the focus frame and the guarded draw. The
// setters here only record values and draw nothing; Draw reads the flags and the frame when it is
// called. GetInvalidRect widens the bounds by 3 pixels left and up and 5 right and down, so x 10
// with w 50 gives x 7 with w 58.
Rect CGraphic::GetInvalidRect()
{
    Rect area;
    area.x = mBounds.x - 3 < 0 ? 0 : static_cast<int16_t>(mBounds.x - 3);
    area.y = mBounds.y - 3 < 0 ? 0 : static_cast<int16_t>(mBounds.y - 3);
    area.w = static_cast<int16_t>(mBounds.w + 8 > kScreenWidth - 1 ? kScreenWidth - 1 : mBounds.w + 8);
    area.h = static_cast<int16_t>(mBounds.h + 8 > kScreenHeight - 1 ? kScreenHeight - 1 : mBounds.h + 8);
    return area;
}

void CGraphic::SetHilite(CHilitePopup* inHilitePopup)
{
    mHilitePopup = inHilitePopup;
    mHilite = 1;
}

void CGraphic::ClearHilite()
{
    mHilitePopup = nullptr;
    mHilite = 0;
}

void CGraphic::Draw()
{
    if (!mVisible || !mActive) {
        return;
    }
    // The popup's background is restored before the content is drawn and the popup drawn after it,
    // so the frame ends up on top.
    if (mHilitePopup != nullptr) {
        mHilitePopup->RestoreBackground();
    }
    DrawContent();
    if (mHilitePopup != nullptr) {
        mHilitePopup->Draw(false);
    }
}

void CGraphic::SetPosition(Point inPosition)
{
    mBounds.x = inPosition.x;
    mBounds.y = inPosition.y;
}

void CGraphic::MoveBy(int16_t inDx, int16_t inDy)
{
    mBounds.x = static_cast<int16_t>(mBounds.x + inDx);
    mBounds.y = static_cast<int16_t>(mBounds.y + inDy);
}

void CGraphic::SetId(int8_t inId)
{
    // An id is meant to be given once: -1 marks a graphic that has none yet.
    UC_ASSERT(mId == -1);
    mId = inId;
}

}  // namespace UC
