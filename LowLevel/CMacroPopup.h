// The macro pages' list of targets: a check mark on each target the macro drives, select adds or removes one.
#pragma once

#include <memory>

#include "LowLevel/CNaviguableMenu.h"

namespace UC {

struct MacroPopupItem
{
    uint8_t ownsText;
    char* text;
    int8_t first;    // -1: the row cannot be checked
    int8_t second;   // -1: the row cannot be checked
    uint8_t enabled;
    uint8_t checked;
    uint8_t third;
};

class CMacroPopup : public CNaviguableMenu
{
public:
    CMacroPopup(int32_t inMenuId, int32_t inCapacity, Colour inTextColour, Colour inBackgroundColour,
                Colour inSelectionColour, uint32_t inFontId, int32_t inMaxRows, int32_t inWidth);
    ~CMacroPopup() override;

    int32_t AddMacroItem(const char* inText, int8_t inFirst, int8_t inSecond, uint8_t inThird);
    void SetCapacity(int32_t inCapacity) override;
    int32_t AddItem(const char* inText) override;
    int32_t AddItemCopy(const char* inText) override;
    int32_t RemoveAllItems() override;
    int32_t GetItemCount() override { return mItemCount; }
    int32_t GetSelectedIndex() override { return mSelectedIndex; }
    int32_t SetSelectedIndex(int32_t inIndex) override;
    int32_t CheckItem(int32_t inIndex) override;
    int32_t UncheckItem(int32_t inIndex) override;
    int32_t ToggleItemCheck(int32_t inIndex) override;
    void EnableItem(int32_t inIndex) override;
    void DisableItem(int32_t inIndex) override;
    const char* GetItemText(int32_t inIndex) override;
    uint32_t GetItemKind(int32_t inIndex) override { (void)inIndex; return 1; }
    void UpdateSize() override;
    void UpdateWidth(const char* inText, bool inHasArrow) override;
    void SelectPrevious() override;
    void SelectNext() override;

    void Enable() override;
    void Disable() override;
    void SetPosition(Point inPosition) override;
    void MoveBy(int16_t inDx, int16_t inDy) override;
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void DrawContent() override;

    // The page reads the row attributes straight from the records.
    MacroPopupItem* GetItem(int32_t inIndex) { return IsValidIndex(inIndex) ? &mItems[inIndex] : nullptr; }

protected:
    bool IsItemEnabled(int32_t inIndex) const override { return IsValidIndex(inIndex) && mItems[inIndex].enabled; }

private:
    int32_t Append(const char* inText, bool inCopy, int8_t inFirst, int8_t inSecond, uint8_t inThird);
    void Move(MenuEvent inEvent);

    std::unique_ptr<MacroPopupItem[]> mItems;
};

}  // namespace UC
