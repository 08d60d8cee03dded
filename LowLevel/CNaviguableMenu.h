// The base of every list scrolled with the arrows and the main encoder, and the events it reports.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "LowLevel/NaviguableGraphic.h"

namespace UC {

enum MenuEvent : int32_t
{
    kMenuOpening = 0,
    kMenuChosen = 1,
    kMenuClosed = 2,
    kMenuMovedUp = 3,
    kMenuMovedDown = 4,
    kMenuPageUp = 5,
    kMenuPageDown = 6,
    kMenuSubMenuOpening = 7,
};

class CNaviguableMenuListener
{
public:
    virtual ~CNaviguableMenuListener() = default;
    virtual void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) = 0;
};

// The disabled grey of labels, menu items and editors.
constexpr Colour kDisabledColour = 0x5AD6;

class CNaviguableMenu : public NaviguableGraphic
{
public:
    CNaviguableMenu(int32_t inMenuId, int32_t inCapacity, Colour inTextColour, Colour inBackgroundColour,
                    Colour inSelectionColour, uint32_t inFontId, int32_t inMaxRows, int32_t inWidth);

    virtual void SetCapacity(int32_t inCapacity) = 0;
    virtual int32_t AddItem(const char* inText) { (void)inText; return 0; }
    virtual int32_t AddItemCopy(const char* inText) { (void)inText; return 0; }
    virtual int32_t RemoveAllItems() = 0;
    virtual int32_t GetItemCount() = 0;
    virtual int32_t SetSelectedIndex(int32_t inIndex) = 0;
    virtual int32_t CheckItem(int32_t inIndex) = 0;
    virtual int32_t UncheckItem(int32_t inIndex) = 0;
    virtual int32_t ToggleItemCheck(int32_t inIndex) = 0;
    virtual int32_t GetSelectedIndex() { return -1; }
    virtual void EnableItem(int32_t inIndex) = 0;
    virtual void DisableItem(int32_t inIndex) = 0;
    virtual int32_t GetSubMenuState() { return 0; }
    virtual int32_t GetMenuId() { return mMenuId; }
    virtual const char* GetItemText(int32_t inIndex) = 0;
    virtual uint32_t GetItemKind(int32_t inIndex) = 0;
    virtual void SetListener(CNaviguableMenuListener* inListener) { mListener = inListener; }
    virtual void UpdateSize() {}
    virtual void UpdateWidth(const char* inText, bool inHasArrow) { (void)inText; (void)inHasArrow; }
    virtual void SelectPrevious() {}
    virtual void SelectNext() {}

    // The graphic's enabled flag and that of every item.
    void Enable() override;
    void Disable() override;
    // Moving keeps the box's size rules (UpdateSize).
    void SetPosition(Point inPosition) override;
    void MoveBy(int16_t inDx, int16_t inDy) override;
    void DrawContent() override = 0;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override = 0;

    int32_t GetFirstVisible() const { return mFirstVisible; }
    int32_t GetVisibleRows() const { return mVisibleRows; }
    int32_t GetItemHeight() const { return mItemHeight; }
    int32_t GetWidth() const { return mWidth; }

protected:
    virtual bool IsItemEnabled(int32_t inIndex) const = 0;

    bool IsValidIndex(int32_t inIndex) const { return inIndex >= 0 && inIndex < mItemCount; }
    int32_t BottomRow() const { return mFirstVisible + mVisibleRows - 1; }
    void Notify(MenuEvent inEvent, int32_t inIndex);
    // Moves the selection as the event says (3 up, 4 down), redraws and reports it.
    virtual void MoveSelection(MenuEvent inEvent);
    void StepAndNotify(MenuEvent inEvent);
    // The main encoder: the value's size in steps down (positive) or up (negative).
    void TurnEncoder(int32_t inValue);
    // Bounds of mWidth + 2 by inRows rows; the position is kept.
    void SetBoxSize(int32_t inRows);
    void WidenFor(const char* inText, bool inHasArrow);
    int32_t FindEnabledBelow(int32_t inFrom) const;
    int32_t FirstEnabled() const;
    // The item above, or the nearest enabled one above; the top row follows the selection up.
    void StepUp();
    // An item reached past the bottom row is scrolled into the box, keeping the look-ahead row when asked.
    void ScrollIntoView(int32_t inIndex, bool inLookAhead);
    // One step down from a selection that is not the last: to the next item when enabled (scrolling
    // when the selection was on the bottom row), else to the nearest enabled item below.
    void StepDown(bool inLookAhead);
    // The menu's colours and font, and its box filled with rounded corners.
    void DrawBox();
    // The bar behind the selected item.
    void DrawSelectionBar(const Rect& inBar);
    void DrawScrollMark(int16_t inRowTop);
    void DrawCheckMark(int16_t inX, int16_t inRowTop);

    int32_t mMenuId;
    int32_t mCapacity;
    Colour mTextColour;
    Colour mBackgroundColour;
    Colour mSelectionColour;
    uint32_t mFontId;
    int32_t mVisibleRows;
    int32_t mItemHeight;
    int32_t mWidth;
    int32_t mItemCount = 0;
    int32_t mSelectedIndex = 0;
    int32_t mFirstVisible = 0;
    CNaviguableMenuListener* mListener = nullptr;
};

// The operations that every menu kind runs the same way over its own item records, each holding
// {ownsText, text, enabled, checked} among its fields.
template <class Item>
class CItemMenu : public CNaviguableMenu
{
public:
    CItemMenu(int32_t inMenuId, int32_t inCapacity, Colour inTextColour, Colour inBackgroundColour,
              Colour inSelectionColour, uint32_t inFontId, int32_t inMaxRows, int32_t inWidth)
        : CNaviguableMenu(inMenuId, inCapacity, inTextColour, inBackgroundColour, inSelectionColour, inFontId,
                          inMaxRows, inWidth)
    {
        CItemMenu::SetCapacity(mCapacity);
    }
    ~CItemMenu() override { ClearItems(); }

    // Nothing when the records hold inCapacity already; else a larger array with the used records.
    void SetCapacity(int32_t inCapacity) override;
    int32_t RemoveAllItems() override
    {
        ClearItems();
        return 0;
    }
    int32_t GetItemCount() override { return mItemCount; }
    int32_t GetSelectedIndex() override { return mSelectedIndex; }
    int32_t CheckItem(int32_t inIndex) override { return ChangeCheck(inIndex, kCheck); }
    int32_t UncheckItem(int32_t inIndex) override { return ChangeCheck(inIndex, kUncheck); }
    int32_t ToggleItemCheck(int32_t inIndex) override { return ChangeCheck(inIndex, kToggleCheck); }
    void EnableItem(int32_t inIndex) override { ChangeEnabled(inIndex, true); }
    void DisableItem(int32_t inIndex) override { ChangeEnabled(inIndex, false); }
    const char* GetItemText(int32_t inIndex) override { return IsValidIndex(inIndex) ? mItems[inIndex].text : ""; }
    void UpdateWidth(const char* inText, bool inHasArrow) override { WidenFor(inText, inHasArrow); }
    void SelectPrevious() override { StepUp(); }

    const Item* GetItem(int32_t inIndex) const { return IsValidIndex(inIndex) ? &mItems[inIndex] : nullptr; }

protected:
    enum CheckChange
    {
        kUncheck,
        kCheck,
        kToggleCheck,
    };

    bool IsItemEnabled(int32_t inIndex) const override { return IsValidIndex(inIndex) && mItems[inIndex].enabled; }
    // A new enabled, unchecked record; the array grows by one record when it is full.
    Item& AppendItem(const char* inText, bool inCopy);
    // Frees the owned texts and zeroes the records.
    void ClearItems();
    int32_t ChangeCheck(int32_t inIndex, CheckChange inChange);
    void ChangeEnabled(int32_t inIndex, bool inEnabled);

    std::unique_ptr<Item[]> mItems;
};

template <class Item>
void CItemMenu<Item>::SetCapacity(int32_t inCapacity)
{
    if (mItems != nullptr && mCapacity >= inCapacity) {
        return;
    }
    inCapacity = inCapacity > mItemCount ? inCapacity : mItemCount;
    std::unique_ptr<Item[]> items(new Item[inCapacity]());
    for (int32_t i = 0; i < mItemCount; ++i) {
        items[i] = mItems[i];
    }
    mItems = std::move(items);
    mCapacity = inCapacity;
}

template <class Item>
Item& CItemMenu<Item>::AppendItem(const char* inText, bool inCopy)
{
    if (mItemCount >= mCapacity) {
        CItemMenu::SetCapacity(mItemCount + 1);
    }
    Item& item = mItems[mItemCount++];
    item = Item{};
    item.ownsText = inCopy ? 1 : 0;
    item.text = inCopy ? strdup(inText) : const_cast<char*>(inText);
    item.enabled = 1;
    return item;
}

template <class Item>
void CItemMenu<Item>::ClearItems()
{
    for (int32_t i = 0; i < mItemCount; ++i) {
        if (mItems[i].ownsText) {
            free(mItems[i].text);
        }
        mItems[i] = Item{};
    }
    mItemCount = 0;
}

template <class Item>
int32_t CItemMenu<Item>::ChangeCheck(int32_t inIndex, CheckChange inChange)
{
    if (!IsValidIndex(inIndex)) {
        return -1;
    }
    uint8_t& checked = mItems[inIndex].checked;
    checked = inChange == kToggleCheck ? !checked : inChange == kCheck;
    return 0;
}

template <class Item>
void CItemMenu<Item>::ChangeEnabled(int32_t inIndex, bool inEnabled)
{
    if (IsValidIndex(inIndex)) {
        mItems[inIndex].enabled = inEnabled ? 1 : 0;
    }
}

}  // namespace UC
