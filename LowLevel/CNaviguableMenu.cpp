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
    // As many whole rows as fit in 214 pixels, but no more than asked for: a font height of 12
    // gives rows of 14 and at most 15 of them.
    mVisibleRows = std::min(214 / mItemHeight, inMaxRows);
}

void CNaviguableMenu::Notify(MenuEvent inEvent, int32_t inIndex)
{
    if (mListener != nullptr) {
        mListener->OnMenuEvent(mMenuId, inEvent, inIndex);
    }
}

// Any event other than kMenuMovedUp moves down.
void CNaviguableMenu::MoveSelection(MenuEvent inEvent)
{
    if (inEvent == kMenuMovedUp) {
        SelectPrevious();
    } else {
        SelectNext();
    }
}

void CNaviguableMenu::StepAndNotify(MenuEvent inEvent)
{
    MoveSelection(inEvent);
    Draw();
    Notify(inEvent, mSelectedIndex);
}

// A turn of -3 makes three separate steps up, each drawn and reported. Steps at the end of the
// list are reported too, with the index unchanged.
void CNaviguableMenu::TurnEncoder(int32_t inValue)
{
    for (int32_t i = 0; i < (inValue > 0 ? inValue : -inValue); ++i) {
        StepAndNotify(inValue > 0 ? kMenuMovedDown : kMenuMovedUp);
    }
}

void CNaviguableMenu::SetBoxSize(int32_t inRows)
{
    mBounds.w = static_cast<int16_t>(mWidth + 2);
    mBounds.h = static_cast<int16_t>(inRows * mItemHeight + 2);
}

void CNaviguableMenu::WidenFor(const char* inText, bool inHasArrow)
{
    // The width only grows. A text of 60 pixels needs 78, or 87 with an arrow.
    mWidth = std::max<int32_t>(mWidth, Font::GetTextWidth(mFontId, inText) + (inHasArrow ? 27 : 18));
}

// The search includes inFrom itself, and a negative start counts as 0. Gives -1 when no enabled
// row is left.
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
    // With no enabled row the result is the item count, one past the last index, which StepUp
    // accepts as a selection.
    return first < 0 ? mItemCount : first;
}

void CNaviguableMenu::StepUp()
{
    // A selection past the end (every item disabled) steps up from the end.
    const int32_t selected = std::min(mSelectedIndex, mItemCount);
    if (selected <= 0) {
        return;
    }
    // The row directly above is enabled: the list scrolls by one only if the selection was the top
    // visible row.
    if (IsItemEnabled(selected - 1)) {
        if (selected == mFirstVisible) {
            --mFirstVisible;
        }
        mSelectedIndex = selected - 1;
        return;
    }
    // Disabled rows are skipped: from row 5 with 4 and 3 disabled, row 2 is selected and becomes
    // the top row if it was above it. If none is enabled, nothing changes.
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
    // Scrolls down only; a row above the visible part is left to the caller.
    if (inIndex <= BottomRow()) {
        return;
    }
    // Looking ahead keeps one more row in sight below the selection. It is left out for the last
    // item, and for a single visible row, which would scroll the selection itself out.
    const bool keepRowBelow = inLookAhead && inIndex < mItemCount - 1 && mVisibleRows > 1;
    // For row 9 with 5 visible rows the top becomes 5, showing 5 to 9; looking ahead it becomes 6,
    // showing 6 to 10.
    mFirstVisible = std::max(0, inIndex - mVisibleRows + (keepRowBelow ? 2 : 1));
}

void CNaviguableMenu::StepDown(bool inLookAhead)
{
    const int32_t selected = mSelectedIndex;
    const int32_t bottom = BottomRow();
    if (IsItemEnabled(selected + 1)) {
        if (selected == bottom) {
            ++mFirstVisible;
        }
        mSelectedIndex = selected + 1;
        return;
    }
    // The next row is disabled, so the search starts one further. With nothing enabled below,
    // selection and scrolling stay as they are.
    const int32_t found = FindEnabledBelow(selected + 2);
    if (found < 0) {
        return;
    }
    mSelectedIndex = found;
    // A jump that lands on the bottom row scrolls by its whole length: from row 3 to row 6 the top
    // moves down by 3.
    if (found == bottom) {
        mFirstVisible += found - selected;
    } else {
        ScrollIntoView(found, inLookAhead);
    }
}

void CNaviguableMenu::Enable()
{
    NaviguableGraphic::Enable();
    // Every row is enabled, including those that were disabled one by one before.
    for (int32_t i = 0; i < mItemCount; ++i) {
        EnableItem(i);
    }
}

void CNaviguableMenu::Disable()
{
    NaviguableGraphic::Disable();
    for (int32_t i = 0; i < mItemCount; ++i) {
        DisableItem(i);
    }
}

void CNaviguableMenu::SetPosition(Point inPosition)
{
    CGraphic::SetPosition(inPosition);
    UpdateSize();
}

void CNaviguableMenu::MoveBy(int16_t inDx, int16_t inDy)
{
    CGraphic::MoveBy(inDx, inDy);
    UpdateSize();
}

// The colours and font set here stay in force for the rows, which derived menus draw straight
// after the box.
void CNaviguableMenu::DrawBox()
{
    CDisplay::SetForegroundColour(mTextColour);
    CDisplay::SetBackgroundColour(mBackgroundColour);
    CDisplay::SetFont(mFontId);
    CDisplay::DrawRectangle(mBounds, kDrawRounded | kDrawFill);
}

void CNaviguableMenu::DrawSelectionBar(const Rect& inBar)
{
    CDisplay::SetBackgroundColour(mSelectionColour);
    CDisplay::DrawRectangle(inBar, kDrawFill);
    // Puts back the background colour that DrawBox set, so what is drawn next doesn't take the
    // selection colour.
    CDisplay::SetBackgroundColour(mBackgroundColour);
}

void CNaviguableMenu::DrawScrollMark(int16_t inRowTop)
{
    const WidgetImage* mark = GetScrollMarkImage(Font::GetHeight(mFontId));
    // A font height without a matching image gets no scroll mark.
    if (mark != nullptr) {
        DrawWidgetImage(*mark, static_cast<int16_t>(mBounds.x + mWidth / 2 - 8), static_cast<int16_t>(inRowTop + 2));
    }
}

void CNaviguableMenu::DrawCheckMark(int16_t inX, int16_t inRowTop)
{
    DrawWidgetImage(GetWidgetImage(kImageCheckMark), inX, static_cast<int16_t>(inRowTop + 2));
}

}  // namespace UC
