// The macro pages' list of targets: a check mark on each target the macro drives, select adds or removes one.
#pragma once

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

class CMacroPopup : public CItemMenu<MacroPopupItem>
{
public:
    CMacroPopup(int32_t inMenuId, int32_t inCapacity, Colour inTextColour, Colour inBackgroundColour,
                Colour inSelectionColour, uint32_t inFontId, int32_t inMaxRows, int32_t inWidth);

    int32_t AddMacroItem(const char* inText, int8_t inFirst, int8_t inSecond, uint8_t inThird);
    int32_t AddItem(const char* inText) override;
    int32_t AddItemCopy(const char* inText) override;
    int32_t SetSelectedIndex(int32_t inIndex) override;
    uint32_t GetItemKind(int32_t inIndex) override { (void)inIndex; return 1; }
    void UpdateSize() override;
    void SelectNext() override;

    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void DrawContent() override;

private:
    int32_t Append(const char* inText, bool inCopy, int8_t inFirst, int8_t inSecond, uint8_t inThird);
    void Move(MenuEvent inEvent);
};

}  // namespace UC
