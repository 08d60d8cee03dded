// The flat scrolling list: a fixed box of rows, page keys, optional checks and number column, items with values.
#pragma once

#include "LowLevel/CNaviguableMenu.h"
#include "LowLevel/Font.h"

namespace UC {

struct SimpleMenuItem
{
    uint8_t ownsText;
    int16_t value;
    char* text;
    uint8_t enabled;
    uint8_t checked;
};

class CSimpleMenu : public CItemMenu<SimpleMenuItem>
{
public:
    CSimpleMenu(int32_t inMenuId, int32_t inCapacity, Colour inTextColour, Colour inBackgroundColour,
                Colour inSelectionColour, uint32_t inFontId, int32_t inMaxRows, int32_t inWidth);

    int32_t AddItem(const char* inText) override;
    int32_t AddItemCopy(const char* inText) override;
    int32_t AddValueItem(const char* inText, int16_t inValue);
    int32_t AddValueItemCopy(const char* inText, int16_t inValue);
    int32_t SetSelectedIndex(int32_t inIndex) override;
    int16_t GetItemValue(int32_t inIndex);
    int16_t GetSelectedValue();
    int32_t FindItemByValue(int16_t inValue);
    uint32_t GetItemKind(int32_t inIndex) override { (void)inIndex; return 1; }
    void UpdateSize() override;
    void SelectNext() override;
    void PageUp();
    void PageDown();
    bool FindClosestEnabled();

    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void DrawContent() override;

    uint8_t mShowNumbers = 0;
    uint8_t mShowChecks = 1;
    int32_t mDigitNumber = 4;

protected:
    void MoveSelection(MenuEvent inEvent) override;
    // The check column of this kind of list.
    virtual bool ShowsChecks() const { return mShowChecks != 0; }
    // Draws what precedes the name and answers where the name starts.
    virtual int16_t DrawRowPrefix(int32_t inIndex, Point inTextStart, bool inChecks);
    // Draws what follows the name.
    virtual void DrawRowSuffix(int32_t inIndex, int16_t inRowTop) { (void)inIndex; (void)inRowTop; }
    // The zero-padded number column; answers where the name starts.
    int16_t DrawNumberColumn(int32_t inIndex, Point inTextStart, bool inChecks);
    bool IsLargeFont() const { return mFontId == kLargeFontId; }

private:
    int32_t Append(const char* inText, bool inCopy, int16_t inValue);
    void AfterPageMove();
    void DrawRow(int32_t inIndex, int16_t inRowTop);
};

}  // namespace UC
