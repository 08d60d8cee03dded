// The macro pages' list of targets: a check mark on each target the macro drives, select adds or removes one.
#include "LowLevel/CMacroPopup.h"

#include <algorithm>

#include "LowLevel/CDrawState.h"

namespace UC {

CMacroPopup::CMacroPopup(int32_t inMenuId, int32_t inCapacity, Colour inTextColour, Colour inBackgroundColour,
                         Colour inSelectionColour, uint32_t inFontId, int32_t inMaxRows, int32_t inWidth)
    : CNaviguableMenu(inMenuId, inCapacity, inTextColour, inBackgroundColour, inSelectionColour, inFontId, inMaxRows,
                      inWidth)
{
    SetCapacity(mCapacity);
    UpdateSize();
}

CMacroPopup::~CMacroPopup()
{
    ClearItems(mItems.get());
}

void CMacroPopup::SetCapacity(int32_t inCapacity)
{
    ResizeItems(mItems, inCapacity);
}

int32_t CMacroPopup::Append(const char* inText, bool inCopy, int8_t inFirst, int8_t inSecond, uint8_t inThird)
{
    MacroPopupItem& item = AppendItem(mItems, inText, inCopy);
    item.first = inFirst;
    item.second = inSecond;
    item.third = inThird;
    UpdateWidth(inText, false);
    UpdateSize();
    return 0;
}

int32_t CMacroPopup::AddMacroItem(const char* inText, int8_t inFirst, int8_t inSecond, uint8_t inThird)
{
    return Append(inText, true, inFirst, inSecond, inThird);
}

int32_t CMacroPopup::AddItem(const char* inText)
{
    return Append(inText, false, 0, 0, 0);
}

int32_t CMacroPopup::AddItemCopy(const char* inText)
{
    return Append(inText, true, 0, 0, 0);
}

int32_t CMacroPopup::RemoveAllItems()
{
    ClearItems(mItems.get());
    return 0;
}

int32_t CMacroPopup::SetSelectedIndex(int32_t inIndex)
{
    if (!IsValidIndex(inIndex)) {
        return -1;
    }
    mSelectedIndex = inIndex;
    return 0;
}

int32_t CMacroPopup::CheckItem(int32_t inIndex)
{
    return ChangeCheck(mItems.get(), inIndex, kCheck);
}

int32_t CMacroPopup::UncheckItem(int32_t inIndex)
{
    return ChangeCheck(mItems.get(), inIndex, kUncheck);
}

int32_t CMacroPopup::ToggleItemCheck(int32_t inIndex)
{
    return ChangeCheck(mItems.get(), inIndex, kToggleCheck);
}

void CMacroPopup::EnableItem(int32_t inIndex)
{
    ChangeEnabled(mItems.get(), inIndex, true);
}

void CMacroPopup::DisableItem(int32_t inIndex)
{
    ChangeEnabled(mItems.get(), inIndex, false);
}

const char* CMacroPopup::GetItemText(int32_t inIndex)
{
    return IsValidIndex(inIndex) ? mItems[inIndex].text : "";
}

void CMacroPopup::UpdateSize()
{
    SetBoxSize(std::min(mVisibleRows, mItemCount));
}

void CMacroPopup::UpdateWidth(const char* inText, bool inHasArrow)
{
    WidenFor(inText, inHasArrow);
}

void CMacroPopup::SelectPrevious()
{
    StepUp();
}

void CMacroPopup::SelectNext()
{
    const int32_t last = mItemCount - 1;
    const int32_t selected = mSelectedIndex;
    if (selected >= last || selected < 0) {
        return;
    }
    const int32_t bottom = BottomRow();
    if (IsItemEnabled(selected + 1)) {
        if (selected == bottom) {
            ++mFirstVisible;
        }
        mSelectedIndex = selected + 1;
        return;
    }
    const int32_t found = FindEnabledBelow(selected + 2);
    if (found < 0) {
        return;
    }
    mSelectedIndex = found;
    if (found == bottom) {
        mFirstVisible += found - selected;
    } else {
        ScrollIntoView(found, false);
    }
}

void CMacroPopup::Enable()
{
    NaviguableGraphic::Enable();
    for (int32_t i = 0; i < mItemCount; ++i) {
        EnableItem(i);
    }
}

void CMacroPopup::Disable()
{
    NaviguableGraphic::Disable();
    for (int32_t i = 0; i < mItemCount; ++i) {
        DisableItem(i);
    }
}

void CMacroPopup::SetPosition(Point inPosition)
{
    CGraphic::SetPosition(inPosition);
    UpdateSize();
}

void CMacroPopup::MoveBy(int16_t inDx, int16_t inDy)
{
    CGraphic::MoveBy(inDx, inDy);
    UpdateSize();
}

void CMacroPopup::Move(MenuEvent inEvent)
{
    // The listener hears the arrow before the selection moves.
    Notify(inEvent, mSelectedIndex);
    if (inEvent == kMenuMovedUp) {
        SelectPrevious();
    } else {
        SelectNext();
    }
    Draw();
}

bool CMacroPopup::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue == 0) {
        return true;
    }
    switch (inControlId) {
    case 204: Move(kMenuMovedUp); break;
    case 205: Move(kMenuMovedDown); break;
    case 64: Move(inValue > 0 ? kMenuMovedDown : kMenuMovedUp); break;
    case 206: Notify(kMenuPageUp, mSelectedIndex); break;
    case 207: Notify(kMenuPageDown, mSelectedIndex); break;
    case 189:
        ClosePage();
        Notify(kMenuClosed, mSelectedIndex);
        break;
    case 190:
    case 220:
        // An empty list, or a selection past it, has no row to toggle or report.
        if (!IsValidIndex(mSelectedIndex)) {
            break;
        }
        if (mItems[mSelectedIndex].first != -1 && mItems[mSelectedIndex].second != -1) {
            ToggleItemCheck(mSelectedIndex);
        }
        Notify(kMenuChosen, mSelectedIndex);
        Draw();
        break;
    default:
        break;
    }
    return true;
}

void CMacroPopup::DrawContent()
{
    CDrawState saved;
    CDisplay::SetForegroundColour(mTextColour);
    CDisplay::SetBackgroundColour(mBackgroundColour);
    CDisplay::SetFont(mFontId);
    CDisplay::DrawRectangle(mBounds, 0x82);
    const int32_t lastVisible = std::min(BottomRow(), mItemCount - 1);
    for (int32_t i = mFirstVisible; i <= lastVisible; ++i) {
        const MacroPopupItem& item = mItems[i];
        const int16_t rowTop = static_cast<int16_t>(mBounds.y + (i - mFirstVisible) * mItemHeight);
        if (i == mSelectedIndex) {
            CDisplay::SetBackgroundColour(mSelectionColour);
            CDisplay::DrawRectangle(Rect{mBounds.x, static_cast<int16_t>(rowTop + 1), static_cast<int16_t>(mWidth + 2),
                                         static_cast<int16_t>(mItemHeight)}, 2);
            CDisplay::SetBackgroundColour(mBackgroundColour);
        }
        if (item.checked) {
            DrawCheckMark(static_cast<int16_t>(mBounds.x + 2), rowTop);
        }
        CDisplay::SetForegroundColour(item.enabled ? mTextColour : kDisabledColour);
        CDisplay::DrawText(Point{static_cast<int16_t>(mBounds.x + 12), static_cast<int16_t>(rowTop + 2)}, item.text, 0);
    }
}

}  // namespace UC
