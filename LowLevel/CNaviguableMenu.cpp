// The base of every list scrolled with the arrows and the main encoder, and the events it reports.
#include "LowLevel/CNaviguableMenu.h"

#include <algorithm>

#include "LowLevel/Font.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

CNaviguableMenu::CNaviguableMenu(int32_t inMenuId, int32_t inCapacity, Colour inTextColour,
                                 Colour inBackgroundColour, Colour inSelectionColour, uint32_t inFontId,
                                 int32_t inMaxRows, int32_t inWidth)
    : mMenuId(inMenuId), mCapacity(std::max(inCapacity, 0)), mTextColour(inTextColour),
      mBackgroundColour(inBackgroundColour), mSelectionColour(inSelectionColour), mFontId(inFontId),
      mItemHeight(Font::GetHeight(inFontId) + 2), mWidth(inWidth)
{
    mVisibleRows = std::min(214 / mItemHeight, inMaxRows);
}

void CNaviguableMenu::Notify(MenuEvent inEvent, int32_t inIndex)
{
    if (mListener != nullptr) {
        mListener->OnMenuEvent(mMenuId, inEvent, inIndex);
    }
}

void CNaviguableMenu::SetBoxSize(int32_t inRows)
{
    mBounds.w = static_cast<int16_t>(mWidth + 2);
    mBounds.h = static_cast<int16_t>(inRows * mItemHeight + 2);
}

void CNaviguableMenu::WidenFor(const char* inText, bool inHasArrow)
{
    mWidth = std::max<int32_t>(mWidth, Font::GetTextWidth(mFontId, inText) + (inHasArrow ? 27 : 18));
}

int32_t CNaviguableMenu::FindEnabledBelow(int32_t inFrom) const
{
    for (int32_t i = std::max(inFrom, 0); i < mItemCount; ++i) {
        if (IsItemEnabled(i)) {
            return i;
        }
    }
    return -1;
}

int32_t CNaviguableMenu::FirstEnabled() const
{
    const int32_t first = FindEnabledBelow(0);
    return first < 0 ? mItemCount : first;
}

void CNaviguableMenu::StepUp()
{
    // A selection past the end (every item disabled) steps up from the end.
    const int32_t selected = std::min(mSelectedIndex, mItemCount);
    if (selected <= 0) {
        return;
    }
    if (IsItemEnabled(selected - 1)) {
        if (selected == mFirstVisible) {
            --mFirstVisible;
        }
        mSelectedIndex = selected - 1;
        return;
    }
    for (int32_t i = selected - 2; i >= 0; --i) {
        if (IsItemEnabled(i)) {
            mSelectedIndex = i;
            if (i <= mFirstVisible) {
                mFirstVisible = i;
            }
            return;
        }
    }
}

void CNaviguableMenu::ScrollIntoView(int32_t inIndex, bool inLookAhead)
{
    if (inIndex <= BottomRow()) {
        return;
    }
    const bool keepRowBelow = inLookAhead && inIndex < mItemCount - 1 && mVisibleRows > 1;
    mFirstVisible = std::max(0, inIndex - mVisibleRows + (keepRowBelow ? 2 : 1));
}

void CNaviguableMenu::DrawScrollMark(int16_t inRowTop)
{
    const WidgetImage* mark = GetScrollMarkImage(Font::GetHeight(mFontId));
    if (mark != nullptr) {
        DrawWidgetImage(*mark, static_cast<int16_t>(mBounds.x + mWidth / 2 - 8), static_cast<int16_t>(inRowTop + 2));
    }
}

void CNaviguableMenu::DrawCheckMark(int16_t inX, int16_t inRowTop)
{
    DrawWidgetImage(GetWidgetImage(kImageCheckMark), inX, static_cast<int16_t>(inRowTop + 2));
}

}  // namespace UC
