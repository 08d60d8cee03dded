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

    void Enable() override = 0;
    void Disable() override = 0;
    void SetPosition(Point inPosition) override = 0;
    void MoveBy(int16_t inDx, int16_t inDy) override { (void)inDx; (void)inDy; }
    void DrawContent() override = 0;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override = 0;

    int32_t GetFirstVisible() const { return mFirstVisible; }
    int32_t GetVisibleRows() const { return mVisibleRows; }
    int32_t GetItemHeight() const { return mItemHeight; }
    int32_t GetWidth() const { return mWidth; }

protected:
    enum CheckChange
    {
        kUncheck,
        kCheck,
        kToggleCheck,
    };

    virtual bool IsItemEnabled(int32_t inIndex) const = 0;

    // The item records of every menu kind: {ownsText, text, enabled, checked} among their fields.
    template <class Item>
    void ResizeItems(std::unique_ptr<Item[]>& ioItems, int32_t inCapacity);
    template <class Item>
    Item& AppendItem(std::unique_ptr<Item[]>& ioItems, const char* inText, bool inCopy);
    template <class Item>
    void ClearItems(Item* ioItems);
    template <class Item>
    int32_t ChangeCheck(Item* ioItems, int32_t inIndex, CheckChange inChange);
    template <class Item>
    void ChangeEnabled(Item* ioItems, int32_t inIndex, bool inEnabled);

    bool IsValidIndex(int32_t inIndex) const { return inIndex >= 0 && inIndex < mItemCount; }
    int32_t BottomRow() const { return mFirstVisible + mVisibleRows - 1; }
    void Notify(MenuEvent inEvent, int32_t inIndex);
    // Bounds of mWidth + 2 by inRows rows; the position is kept.
    void SetBoxSize(int32_t inRows);
    void WidenFor(const char* inText, bool inHasArrow);
    int32_t FindEnabledBelow(int32_t inFrom) const;
    int32_t FirstEnabled() const;
    // The item above, or the nearest enabled one above; the top row follows the selection up.
    void StepUp();
    // An item reached past the bottom row is scrolled into the box, keeping the look-ahead row when asked.
    void ScrollIntoView(int32_t inIndex, bool inLookAhead);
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

template <class Item>
void CNaviguableMenu::ResizeItems(std::unique_ptr<Item[]>& ioItems, int32_t inCapacity)
{
    if (ioItems != nullptr && mCapacity >= inCapacity) {
        return;
    }
    inCapacity = inCapacity > mItemCount ? inCapacity : mItemCount;
    std::unique_ptr<Item[]> items(new Item[inCapacity]());
    for (int32_t i = 0; i < mItemCount; ++i) {
        items[i] = ioItems[i];
    }
    ioItems = std::move(items);
    mCapacity = inCapacity;
}

template <class Item>
Item& CNaviguableMenu::AppendItem(std::unique_ptr<Item[]>& ioItems, const char* inText, bool inCopy)
{
    if (mItemCount >= mCapacity) {
        ResizeItems(ioItems, mItemCount + 1);
    }
    Item& item = ioItems[mItemCount++];
    item = Item{};
    item.ownsText = inCopy ? 1 : 0;
    item.text = inCopy ? strdup(inText) : const_cast<char*>(inText);
    item.enabled = 1;
    return item;
}

template <class Item>
void CNaviguableMenu::ClearItems(Item* ioItems)
{
    for (int32_t i = 0; i < mItemCount; ++i) {
        if (ioItems[i].ownsText) {
            free(ioItems[i].text);
        }
        ioItems[i] = Item{};
    }
    mItemCount = 0;
}

template <class Item>
int32_t CNaviguableMenu::ChangeCheck(Item* ioItems, int32_t inIndex, CheckChange inChange)
{
    if (!IsValidIndex(inIndex)) {
        return -1;
    }
    uint8_t& checked = ioItems[inIndex].checked;
    checked = inChange == kToggleCheck ? !checked : inChange == kCheck;
    return 0;
}

template <class Item>
void CNaviguableMenu::ChangeEnabled(Item* ioItems, int32_t inIndex, bool inEnabled)
{
    if (IsValidIndex(inIndex)) {
        ioItems[inIndex].enabled = inEnabled ? 1 : 0;
    }
}

}  // namespace UC
