// The cascading popup menu: opens over the page, closes on a choice, holds submenus that open beside it.
#include "LowLevel/CPopupMenu.h"

#include <algorithm>

#include "LowLevel/PanelControls.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/CDrawState.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

// Keeps a list of text items in a popup box, where an item may own a further popup that opens
// beside it. Adding an item widens and resizes the box; opening reports the event, fits the box
// into mArea and resets the selection and scroll position. HandleEvent turns panel controls into
// selection moves, a close or a choice. Each submenu has its parent as listener, so its events
// climb through OnMenuEvent to the listener of the outermost menu, and a choice closes the parents
// on the way. The open flag of an item links the two sides: OpenSubMenu sets it, OnMenuEvent
// clears it and DrawContent uses it to draw the submenu.
CPopupMenu::CPopupMenu(int32_t inMenuId, int32_t inCapacity, Colour inTextColour, Colour inBackgroundColour,
                       Colour inSelectionColour, uint32_t inFontId, int32_t inMaxRows, Point inAreaPosition,
                       Point inAreaSize, int32_t inInitialWidth)
    : CItemMenu(inMenuId, inCapacity, inTextColour, inBackgroundColour, inSelectionColour, inFontId, inMaxRows,
                inInitialWidth),
      mArea{inAreaPosition.x, inAreaPosition.y, inAreaSize.x, inAreaSize.y}
{
}

CPopupMenu::~CPopupMenu()
{
    // Clears the submenus' items through the stored pointers, so the submenus must still exist
    // when their parent is destroyed.
    RemoveAllItems();
}

// With inCopy false only the pointer is kept, so the caller's text must outlive the item; a copied
// text is freed when the items are cleared.
int32_t CPopupMenu::Append(const char* inText, bool inCopy, CPopupMenu* inSubMenu)
{
    const int32_t index = mItemCount;
    PopupMenuItem& item = AppendItem(inText, inCopy);
    item.kind = inSubMenu != nullptr ? kPopupSubMenuItem : kPopupPlainItem;
    item.submenu = inSubMenu;
    // Widening comes before the submenu is moved, because the offset uses mWidth.
    UpdateWidth(inText, inSubMenu != nullptr);
    if (inSubMenu != nullptr) {
        inSubMenu->SetListener(this);
        inSubMenu->MoveBy(static_cast<int16_t>(mBounds.x + mWidth), static_cast<int16_t>(mBounds.y + mItemHeight * index));
    }
    UpdateSize();
    return index;
}

int32_t CPopupMenu::AddItem(const char* inText)
{
    return Append(inText, false, nullptr);
}

int32_t CPopupMenu::AddItemCopy(const char* inText)
{
    return Append(inText, true, nullptr);
}

int32_t CPopupMenu::AddSubMenu(const char* inText, CPopupMenu* inSubMenu)
{
    return Append(inText, false, inSubMenu);
}

int32_t CPopupMenu::AddSubMenuCopy(const char* inText, CPopupMenu* inSubMenu)
{
    return Append(inText, true, inSubMenu);
}

// Empties submenus recursively before the base class zeroes the records, since the submenu
// pointers are lost then. The submenu objects themselves are not deleted.
int32_t CPopupMenu::RemoveAllItems()
{
    for (int32_t i = 0; i < mItemCount; ++i) {
        if (mItems[i].kind == kPopupSubMenuItem && mItems[i].submenu != nullptr) {
            mItems[i].submenu->RemoveAllItems();
        }
    }
    return CItemMenu::RemoveAllItems();
}

int32_t CPopupMenu::SetSelectedIndex(int32_t inIndex)
{
    if (!IsValidIndex(inIndex)) {
        return -1;
    }
    // The stored index can differ from the one asked for when that item is disabled. A negative
    // result keeps the old selection, and the scroll position is not touched here.
    const int32_t enabled = FindEnabledBelow(inIndex);
    if (enabled < 0) {
        return -1;
    }
    mSelectedIndex = enabled;
    return 0;
}

int32_t CPopupMenu::CheckItem(int32_t inIndex)
{
    return IsPlainItem(inIndex) ? CItemMenu::CheckItem(inIndex) : -1;
}

int32_t CPopupMenu::UncheckItem(int32_t inIndex)
{
    return IsPlainItem(inIndex) ? CItemMenu::UncheckItem(inIndex) : -1;
}

int32_t CPopupMenu::ToggleItemCheck(int32_t inIndex)
{
    if (!IsPlainItem(inIndex)) {
        return -1;
    }
    // Read before the loop, which clears this item too; otherwise a checked item in a
    // single-choice menu could never be toggled off.
    const uint8_t wasChecked = mItems[inIndex].checked;
    if (!mMultipleChecks) {
        for (int32_t i = 0; i < mItemCount; ++i) {
            if (mItems[i].kind == kPopupPlainItem) {
                mItems[i].checked = 0;
            }
        }
    }
    mItems[inIndex].checked = wasChecked ? 0 : 1;
    return 0;
}

void CPopupMenu::EnableAllItems()
{
    for (int32_t i = 0; i < mItemCount; ++i) {
        EnableItem(i);
    }
}

uint32_t CPopupMenu::GetItemKind(int32_t inIndex)
{
    return IsValidIndex(inIndex) ? mItems[inIndex].kind : 0;
}

// The box is no taller than its items need, and its bottom edge stays at 224 or above: a box 60
// high at y 180 would end at 240, so it moves to y 164.
void CPopupMenu::UpdateSize()
{
    SetBoxSize(std::min(mVisibleRows, mItemCount));
    if (mBounds.y + mBounds.h > 224) {
        mBounds.y = static_cast<int16_t>(224 - mBounds.h);
    }
}

void CPopupMenu::SelectNext()
{
    const int32_t last = mItemCount - 1;
    const int32_t selected = mSelectedIndex;
    if (selected >= last || selected < 0) {
        return;
    }
    const int32_t bottom = BottomRow();
    // On the row above the bottom row the list scrolls first: the selection keeps a row of look-ahead.
    if (selected == bottom - 1) {
        // With 10 items, 5 rows and the top row at 0, bottom is 4. Stepping from item 3 to an
        // enabled item 4 makes the top row 1 and the bottom 5, so the selection is again one row
        // above the bottom.
        if (last > bottom) {
            ++mFirstVisible;
        }
        if (IsItemEnabled(selected + 1)) {
            mSelectedIndex = selected + 1;
        }
        return;
    }
    StepDown(true);
}

// Raises an assertion and opens nothing; this class is opened through OpenPopupWithMargin.
void CPopupMenu::OpenPopup()
{
    UC_ASSERT_TEXT(false, "0");
}

void CPopupMenu::OpenPopupWithMargin()
{
    if (mIsActive) {
        return;
    }
    // Reported before the bounds are read, so items added by the listener count in the placement.
    // The event still carries the selection left from the previous opening.
    Notify(kMenuOpening, mSelectedIndex);
    const int32_t areaBottom = mArea.y + mArea.h;
    if (mBounds.y + mBounds.h > areaBottom) {
        // For an area ending at 200, a box 80 high at y 150 moves up to y 120.
        SetPosition(Point{mBounds.x, static_cast<int16_t>(areaBottom - mBounds.h)});
    }
    mSelectedIndex = FirstEnabled();
    mFirstVisible = 0;
    OpenPopupKeepMenuBar();
}

CPopupMenu* CPopupMenu::OpenSubMenu(int32_t inIndex)
{
    if (!IsValidIndex(inIndex) || mItems[inIndex].kind != kPopupSubMenuItem || mItems[inIndex].submenu == nullptr) {
        return nullptr;
    }
    CPopupMenu* submenu = mItems[inIndex].submenu;
    // The box is mWidth + 2 wide, so this is its right edge. With the parent at x 100 and mWidth
    // 60 the submenu starts at 162; if it is 70 wide and the area ends at 220, it flips to the
    // left, at x 30.
    int32_t x = mBounds.x + mWidth + 2;
    const int32_t submenuWidth = submenu->GetBounds().w;
    if (x + submenuWidth > mArea.x + mArea.w) {
        x = mBounds.x - submenuWidth;
    }
    // Counted from the first visible row, so the submenu lines up with its item in a scrolled list
    // as well.
    const int32_t y = mBounds.y + (inIndex - mFirstVisible) * mItemHeight;
    submenu->SetPosition(Point{static_cast<int16_t>(x), static_cast<int16_t>(y)});
    submenu->OpenPopupWithMargin();
    mItems[inIndex].open = 1;
    return submenu;
}

bool CPopupMenu::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue == 0) {
        return false;
    }
    switch (inControlId) {
    case PanelControl::kUp:
        StepAndNotify(kMenuMovedUp);
        return true;
    case PanelControl::kDown:
        StepAndNotify(kMenuMovedDown);
        return true;
    case PanelControl::kExit:
    case PanelControl::kLeft:
        // The popup closes before the listener is told, so a listener that reacts by opening
        // something else finds this menu already closed.
        ClosePopup();
        Notify(kMenuClosed, mSelectedIndex);
        return true;
    case PanelControl::kMainEncoder:
        TurnEncoder(inValue);
        return true;
    case PanelControl::kEnter:
    case PanelControl::kEncoderPush:
    case PanelControl::kRight:
        // With every item disabled the selection lies past the end: there is nothing to choose.
        if (!IsValidIndex(mSelectedIndex)) {
            return true;
        }
        if (mItems[mSelectedIndex].kind == kPopupSubMenuItem) {
            // One event goes out before the submenu is placed and opened, the other once it is
            // open. This menu stays open beneath it.
            Notify(kMenuSubMenuOpening, mSelectedIndex);
            OpenSubMenu(mSelectedIndex);
            Notify(kMenuPageDown, mSelectedIndex);
        } else {
            ClosePopup();
            Notify(kMenuChosen, mSelectedIndex);
        }
        return true;
    default:
        return false;
    }
}

// Receives the events of the submenus. The id and item index are passed on unchanged, so the final
// listener can tell which menu the index belongs to.
void CPopupMenu::OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex)
{
    PopupMenuItem* selected = IsValidIndex(mSelectedIndex) ? &mItems[mSelectedIndex] : nullptr;
    const bool fromSelected = selected != nullptr && selected->kind == kPopupSubMenuItem &&
                              selected->submenu != nullptr && selected->submenu->GetMenuId() == inMenuId;
    if (fromSelected && (inEvent == kMenuClosed || inEvent == kMenuPageUp)) {
        selected->open = 0;
    }
    if (inEvent == kMenuChosen) {
        if (fromSelected) {
            selected->open = 0;
        }
        ClosePopup();
    }
    if (mListener != nullptr) {
        mListener->OnMenuEvent(inMenuId, inEvent, inItemIndex);
    }
}

void CPopupMenu::DrawRow(int32_t inIndex, int16_t inRowTop)
{
    const PopupMenuItem& item = mItems[inIndex];
    const int16_t x = mBounds.x;
    if (inIndex == mSelectedIndex) {
        // Drawn first, because the check mark, text and arrow lie on top of the bar.
        DrawSelectionBar(Rect{static_cast<int16_t>(x + 1), static_cast<int16_t>(inRowTop + 1),
                              static_cast<int16_t>(mWidth), static_cast<int16_t>(mItemHeight)});
    }
    if (item.kind == kPopupPlainItem && item.checked) {
        DrawCheckMark(static_cast<int16_t>(x + 2), inRowTop);
    }
    const Colour textColour = item.enabled ? mTextColour : kDisabledColour;
    CDisplay::SetForegroundColour(textColour);
    CDisplay::DrawText(Point{static_cast<int16_t>(x + 12), static_cast<int16_t>(inRowTop + 2)}, item.text, 0);
    if (item.kind == kPopupSubMenuItem) {
        DrawWidgetBitmap(GetWidgetImage(item.open ? kImageArrowDown : kImageArrowRight),
                         static_cast<int16_t>(x + mBounds.w - 9), static_cast<int16_t>(inRowTop + 2), textColour);
    }
    CDisplay::SetForegroundColour(mTextColour);
}

void CPopupMenu::DrawContent()
{
    {
        // The inner block ends the life of the saved state before the submenu is drawn, so the
        // submenu does not draw inside it.
        CDrawState saved;
        DrawBox();
        // A rounded outline in the default text colour: the popup's dark frame.
        CDisplay::SetBackgroundColour(gDefaultTextColour);
        CDisplay::DrawRectangle(mBounds, kDrawRounded);
        CDisplay::SetBackgroundColour(mBackgroundColour);
        DrawVisibleRows([this](int32_t inIndex, int16_t inRowTop) { DrawRow(inIndex, inRowTop); });
    }
    CPopupMenu* openSubMenu = nullptr;
    for (int32_t i = 0; i < mItemCount; ++i) {
        if (mItems[i].kind == kPopupSubMenuItem && mItems[i].open) {
            openSubMenu = mItems[i].submenu;
        }
    }
    if (openSubMenu != nullptr) {
        // Drawn last so that it lies over its parent. Its own DrawContent does the same for a
        // deeper submenu, which draws the whole cascade.
        openSubMenu->Draw();
    }
}

}  // namespace UC
