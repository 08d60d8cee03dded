// The flat scrolling list: a fixed box of rows, page keys, optional checks and number column, items with values.
#pragma once

#include <memory>

#include "LowLevel/CNaviguableMenu.h"

namespace UC {

struct SimpleMenuItem
{
    uint8_t ownsText;
    int16_t value;
    char* text;
    uint8_t enabled;
    uint8_t checked;
};

class CSimpleMenu : public CNaviguableMenu
{
public:
    CSimpleMenu(int32_t inMenuId, int32_t inCapacity, Colour inTextColour, Colour inBackgroundColour,
                Colour inSelectionColour, uint32_t inFontId, int32_t inMaxRows, int32_t inWidth);
    ~CSimpleMenu() override;

    void SetCapacity(int32_t inCapacity) override;
    int32_t AddItem(const char* inText) override;
    int32_t AddItemCopy(const char* inText) override;
    int32_t AddValueItem(const char* inText, int16_t inValue);
    int32_t AddValueItemCopy(const char* inText, int16_t inValue);
    int32_t RemoveAllItems() override;
    int32_t GetItemCount() override { return mItemCount; }
    int32_t GetSelectedIndex() override { return mSelectedIndex; }
    int32_t SetSelectedIndex(int32_t inIndex) override;
    int32_t CheckItem(int32_t inIndex) override;
    int32_t UncheckItem(int32_t inIndex) override;
    int32_t ToggleItemCheck(int32_t inIndex) override;
    void EnableItem(int32_t inIndex) override;
    void DisableItem(int32_t inIndex) override;
    int16_t GetItemValue(int32_t inIndex);
    int16_t GetSelectedValue();
    int32_t FindItemByValue(int16_t inValue);
    const char* GetItemText(int32_t inIndex) override;
    uint32_t GetItemKind(int32_t inIndex) override { (void)inIndex; return 1; }
    void UpdateSize() override;
    void UpdateWidth(const char* inText, bool inHasArrow) override;
    void SelectPrevious() override;
    void SelectNext() override;
    void PageUp();
    void PageDown();
    bool FindClosestEnabled();

    void Enable() override;
    void Disable() override;
    void SetPosition(Point inPosition) override;
    void MoveBy(int16_t inDx, int16_t inDy) override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void DrawContent() override;

    const SimpleMenuItem* GetItem(int32_t inIndex) const { return IsValidIndex(inIndex) ? &mItems[inIndex] : nullptr; }

    uint8_t mShowNumbers = 0;
    uint8_t mShowChecks = 1;
    int32_t mDigitNumber = 4;

protected:
    bool IsItemEnabled(int32_t inIndex) const override { return IsValidIndex(inIndex) && mItems[inIndex].enabled; }
    // The check column of this kind of list.
    virtual bool ShowsChecks() const { return mShowChecks != 0; }
    // Draws what precedes the name and answers where the name starts.
    virtual int16_t DrawRowPrefix(int32_t inIndex, Point inTextStart, bool inChecks);
    // Draws what follows the name.
    virtual void DrawRowSuffix(int32_t inIndex, int16_t inRowTop) { (void)inIndex; (void)inRowTop; }
    // The zero-padded number column; answers where the name starts.
    int16_t DrawNumberColumn(int32_t inIndex, Point inTextStart, bool inChecks);
    bool IsLargeFont() const { return mFontId == 2; }

    std::unique_ptr<SimpleMenuItem[]> mItems;

private:
    int32_t Append(const char* inText, bool inCopy, int16_t inValue);
    void Step(MenuEvent inEvent);
    void AfterPageMove();
    void DrawRow(int32_t inIndex, int16_t inRowTop);
};

}  // namespace UC
