// The flat scrolling list: a fixed box of rows, page keys, optional checks and number column, items with values.
#include "LowLevel/CSimpleMenu.h"

#include <algorithm>

#include "LowLevel/PanelControls.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/CDrawState.h"
#include "LowLevel/Font.h"

namespace UC {

// Shows a window of mVisibleRows rows over a list of items, starting at mFirstVisible, and moves a
// selection that scrolls this window. Keys arrive in HandleEvent and are passed on as menu events;
// MoveSelection sends the page events to PageUp and PageDown and leaves the rest to CItemMenu.
// Stepping and paging look for enabled items, while SetSelectedIndex takes any valid index.
// Painting runs from DrawContent to DrawRow, where derived lists can add content before and after
// the name.
CSimpleMenu::CSimpleMenu(int32_t inMenuId, int32_t inCapacity, Colour inTextColour, Colour inBackgroundColour,
                         Colour inSelectionColour, uint32_t inFontId, int32_t inMaxRows, int32_t inWidth)
    : CItemMenu(inMenuId, inCapacity, inTextColour, inBackgroundColour, inSelectionColour, inFontId, inMaxRows, inWidth)
{
    UpdateSize();
}

int32_t CSimpleMenu::Append(const char* inText, bool inCopy, int16_t inValue)
{
    // Read before the item is added: the old count is the new item's index.
    const int32_t index = mItemCount;
    AppendItem(inText, inCopy).value = inValue;
    UpdateWidth(inText, false);
    UpdateSize();
    return index;
}

int32_t CSimpleMenu::AddItem(const char* inText)
{
    return Append(inText, false, 0);
}

int32_t CSimpleMenu::AddItemCopy(const char* inText)
{
    return Append(inText, true, 0);
}

int32_t CSimpleMenu::AddValueItem(const char* inText, int16_t inValue)
{
    return Append(inText, false, inValue);
}

int32_t CSimpleMenu::AddValueItemCopy(const char* inText, int16_t inValue)
{
    return Append(inText, true, inValue);
}

// A bad index resets selection and window to the top and answers -1. The window moves if the index
// lies outside it, or on its bottom row with more items to come, so that the next item can be
// seen.
int32_t CSimpleMenu::SetSelectedIndex(int32_t inIndex)
{
    if (!IsValidIndex(inIndex)) {
        mSelectedIndex = 0;
        mFirstVisible = 0;
        return -1;
    }
    mSelectedIndex = inIndex;
    const int32_t bottom = BottomRow();
    const bool visible = inIndex >= mFirstVisible && inIndex <= bottom;
    if (visible && !(inIndex == bottom && inIndex < mItemCount - 1)) {
        return 0;
    }
    // Puts the selection on the third row where the list allows: with 20 items and 6 rows, index
    // 10 gives top 8 and index 19 gives top 14. The outer max covers lists shorter than the box.
    mFirstVisible = std::max(0, std::min(inIndex - 2, mItemCount - mVisibleRows));
    return 0;
}

// An invalid index answers -1, which cannot be told from an item whose value is -1.
int16_t CSimpleMenu::GetItemValue(int32_t inIndex)
{
    return IsValidIndex(inIndex) ? mItems[inIndex].value : -1;
}

int16_t CSimpleMenu::GetSelectedValue()
{
    return GetItemValue(mSelectedIndex);
}

// A binary search, so the values must ascend. Both ends are tested first because the loop gives up
// when lo and hi are neighbours, and by then both have been compared. In 10, 20, 30, 40, a search
// for 25 narrows to 20 and 30 and answers -1. Among duplicates, any of them may be returned.
int32_t CSimpleMenu::FindItemByValue(int16_t inValue)
{
    if (mItemCount == 0) {
        return -1;
    }
    const int32_t last = mItemCount - 1;
    if (mItems[0].value == inValue) {
        return 0;
    }
    if (mItems[last].value == inValue) {
        return last;
    }
    int32_t lo = 0;
    int32_t hi = last;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        if (mItems[mid].value == inValue) {
            return mid;
        }
        if (mItems[mid].value >= inValue) {
            hi = mid;
        } else if (mid == lo) {
            return -1;
        } else {
            lo = mid;
        }
    }
    return -1;
}

void CSimpleMenu::UpdateSize()
{
    SetBoxSize(mVisibleRows);
}

void CSimpleMenu::SelectNext()
{
    const int32_t last = mItemCount - 1;
    const int32_t selected = mSelectedIndex;
    if (selected >= last || selected < 0) {
        return;
    }
    const int32_t endTop = std::max(0, last - mVisibleRows + 1);
    const int32_t bottom = BottomRow();
    if (IsItemEnabled(selected + 1)) {
        mSelectedIndex = selected + 1;
        // On the bottom row with items left, the window scrolls by one to keep a row in view below
        // the selection.
        if (mSelectedIndex == bottom && mSelectedIndex != last) {
            ++mFirstVisible;
        }
        return;
    }
    // The next item is already known to be disabled, so the search starts one further on. If
    // nothing enabled follows, the selection stays and the window moves to the end, which brings
    // the disabled tail into view.
    const int32_t found = FindEnabledBelow(selected + 2);
    if (found < 0) {
        mFirstVisible = endTop;
        return;
    }
    mSelectedIndex = found;
    if (found < bottom) {
        return;
    }
    // Leaves one row below the selection: with 6 rows, item 10 gives top 6 and rows 6 to 11. The
    // last item has nothing below it and uses the end position.
    mFirstVisible = found == last ? endTop : std::max(0, found - mVisibleRows + 2);
}

void CSimpleMenu::AfterPageMove()
{
    // Clamped first, as a page move can leave the index past a short list. An empty list ends at
    // 0, which the validity test then rejects.
    mSelectedIndex = std::min(std::max(mSelectedIndex, 0), std::max(mItemCount - 1, 0));
    if (IsValidIndex(mSelectedIndex) && !IsItemEnabled(mSelectedIndex)) {
        // The asserted call moves the selection, so it has to run in every build.
        UC_ASSERT(FindClosestEnabled());
    }
}

// Moves by one row less than a page, so the old top item stays in view: top 10 with 6 rows becomes
// 5. The selection keeps its row, but leaves the bottom one because items follow below it.
void CSimpleMenu::PageUp()
{
    if (mFirstVisible == 0) {
        return;
    }
    int32_t row = std::min(std::max(mSelectedIndex - mFirstVisible, 0), mVisibleRows - 1);
    if (row == mVisibleRows - 1) {
        row = std::max(row - 1, 0);
    }
    mFirstVisible = std::max(0, mFirstVisible - mVisibleRows + 1);
    mSelectedIndex = mFirstVisible + row;
    AfterPageMove();
}

void CSimpleMenu::PageDown()
{
    const int32_t bottom = BottomRow();
    if (mItemCount <= bottom) {
        return;
    }
    const int32_t row = mSelectedIndex - mFirstVisible;
    // The old bottom item becomes the new top, unless that would leave empty rows at the end of
    // the list.
    mFirstVisible = std::max(0, std::min(bottom, mItemCount - mVisibleRows));
    mSelectedIndex = mFirstVisible + row;
    AfterPageMove();
}

// Searches outwards within the window, below before above: from 7 it tries 8, 6, 9, 5. The bottom
// row is not considered, the top row is. On failure the selection is unchanged.
bool CSimpleMenu::FindClosestEnabled()
{
    if (mVisibleRows < 2) {
        return false;
    }
    const int32_t bottom = BottomRow();
    for (int32_t distance = 1; distance < mVisibleRows; ++distance) {
        const int32_t below = mSelectedIndex + distance;
        if (below < bottom && IsItemEnabled(below)) {
            mSelectedIndex = below;
            return true;
        }
        const int32_t above = mSelectedIndex - distance;
        if (above >= mFirstVisible && IsItemEnabled(above)) {
            mSelectedIndex = above;
            return true;
        }
    }
    return false;
}

void CSimpleMenu::MoveSelection(MenuEvent inEvent)
{
    switch (inEvent) {
    case kMenuPageUp: PageUp(); break;
    case kMenuPageDown: PageDown(); break;
    default: CItemMenu::MoveSelection(inEvent); break;
    }
}

bool CSimpleMenu::HandleEvent(int32_t inControlId, int32_t inValue)
{
    // Zero is refused for keys and encoder alike, and the event counts as not handled.
    if (inValue == 0) {
        return false;
    }
    switch (inControlId) {
    case PanelControl::kUp: StepAndNotify(kMenuMovedUp); return true;
    case PanelControl::kDown: StepAndNotify(kMenuMovedDown); return true;
    case PanelControl::kLeft: StepAndNotify(kMenuPageUp); return true;
    case PanelControl::kRight: StepAndNotify(kMenuPageDown); return true;
    case PanelControl::kExit:
        if (mIsPopup) {
            ClosePopup();
        } else {
            ClosePage();
        }
        // Sent after the menu is closed, so the listener runs with the menu already gone.
        Notify(kMenuClosed, mSelectedIndex);
        return true;
    case PanelControl::kMainEncoder:
        TurnEncoder(inValue);
        return true;
    case PanelControl::kEnter:
    case PanelControl::kEncoderPush:
        // Toggled before the notice, so the listener sees the new check state.
        ToggleItemCheck(mSelectedIndex);
        Notify(kMenuChosen, mSelectedIndex);
        return true;
    default:
        return false;
    }
}

int16_t CSimpleMenu::DrawNumberColumn(int32_t inIndex, Point inTextStart, bool inChecks)
{
    // The column has room for 8 digits.
    const int32_t digits = UC_ASSERT(mDigitNumber < 9) ? std::max(mDigitNumber, 0) : 8;
    char number[16];
    if (mItems[inIndex].value < 0) {
        std::fill(number, number + digits, '-');
        number[digits] = '\0';
    } else {
        // The value in decimal, zero-padded to the column's digits; a longer value is written whole.
        char reversed[8];
        int32_t count = 0;
        int32_t value = mItems[inIndex].value;
        // Runs at least once so that 0 gets a digit. Value 42 with 4 digits is collected as 2, 4,
        // then two zeros go in front and it is reversed to 0042. A 16-bit value has at most 5
        // digits, which fits both buffers.
        do {
            reversed[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        int32_t length = 0;
        for (; length < digits - count; ++length)
            number[length] = '0';
        while (count > 0)
            number[length++] = reversed[--count];
        number[length] = '\0';
    }
    CDisplay::DrawText(inTextStart, number, 0);
    // The name's position depends on font and checks, not on the digit count. Checks add 11
    // pixels, the same shift DrawRow gives the number.
    const int32_t offset = IsLargeFont() ? (inChecks ? 61 : 50) : (inChecks ? 47 : 36);
    return static_cast<int16_t>(mBounds.x + offset);
}

int16_t CSimpleMenu::DrawRowPrefix(int32_t inIndex, Point inTextStart, bool inChecks)
{
    return mShowNumbers ? DrawNumberColumn(inIndex, inTextStart, inChecks) : inTextStart.x;
}

void CSimpleMenu::DrawRow(int32_t inIndex, int16_t inRowTop)
{
    const SimpleMenuItem& item = mItems[inIndex];
    const int16_t x = mBounds.x;
    // The bar goes first, under the check mark and text.
    if (inIndex == mSelectedIndex) {
        DrawSelectionBar(
            Rect{x, static_cast<int16_t>(inRowTop + 1), static_cast<int16_t>(mWidth + 2), static_cast<int16_t>(mItemHeight)});
    }
    Point textStart = {static_cast<int16_t>(x + 2), static_cast<int16_t>(inRowTop + 2)};
    const bool checks = ShowsChecks();
    if (checks) {
        if (item.checked) {
            DrawCheckMark(static_cast<int16_t>(x + 3), inRowTop);
        }
        textStart.x = static_cast<int16_t>(textStart.x + 11);
    }
    // Set before the prefix, so the number takes the same colour as the name.
    CDisplay::SetForegroundColour(item.enabled ? mTextColour : kDisabledColour);
    textStart.x = DrawRowPrefix(inIndex, textStart, checks);
    CDisplay::DrawText(textStart, item.text, 0);
    DrawRowSuffix(inIndex, inRowTop);
}

void CSimpleMenu::DrawContent()
{
    CDrawState saved;
    DrawBox();
    DrawVisibleRows([this](int32_t inIndex, int16_t inRowTop) { DrawRow(inIndex, inRowTop); });
}

}  // namespace UC
