// The cascading popup menu: opens over the page, closes on a choice, holds submenus that open beside it.
#pragma once

#include "LowLevel/CNaviguableMenu.h"

namespace UC {

// Declares a popup menu that is both a list of items and the listener of its submenus, which is
// how events pass from an inner menu to the outer one. Items are plain records in the array of the
// base class, and they refer to submenus without owning them.
class CPopupMenu;

// Starts at 1, so the 0 that GetItemKind returns for an invalid index matches no kind.
enum PopupItemKind : uint32_t
{
    kPopupPlainItem = 1,
    kPopupSubMenuItem = 2,
};

// Copied field by field when the array grows, so the text and submenu pointers simply move to the
// new array. A pointer to a record does not survive an append that grows it.
struct PopupMenuItem
{
    uint32_t kind;
    uint8_t ownsText;
    char* text;
    uint8_t enabled;
    uint8_t checked;
    CPopupMenu* submenu;
    // Nonzero while the submenu is shown; it also turns the item's arrow from right to down.
    uint8_t open;
};

class CPopupMenu : public CItemMenu<PopupMenuItem>, public CNaviguableMenuListener
{
public:
    CPopupMenu(int32_t inMenuId, int32_t inCapacity, Colour inTextColour, Colour inBackgroundColour,
               Colour inSelectionColour, uint32_t inFontId, int32_t inMaxRows, Point inAreaPosition,
               Point inAreaSize, int32_t inInitialWidth);
    ~CPopupMenu() override;

    int32_t AddItem(const char* inText) override;
    int32_t AddItemCopy(const char* inText) override;
    int32_t AddSubMenu(const char* inText, CPopupMenu* inSubMenu);
    int32_t AddSubMenuCopy(const char* inText, CPopupMenu* inSubMenu);
    int32_t RemoveAllItems() override;
    int32_t SetSelectedIndex(int32_t inIndex) override;
    int32_t CheckItem(int32_t inIndex) override;
    int32_t UncheckItem(int32_t inIndex) override;
    int32_t ToggleItemCheck(int32_t inIndex) override;
    uint32_t GetItemKind(int32_t inIndex) override;
    void UpdateSize() override;
    void SelectNext() override;
    void EnableAllItems();

    void OpenPopup() override;
    void OpenPopupWithMargin() override;
    CPopupMenu* OpenSubMenu(int32_t inIndex);
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void OnMenuEvent(int32_t inMenuId, MenuEvent inEvent, int32_t inItemIndex) override;
    void DrawContent() override;

    // 1: checks are independent; 0: a single choice.
    uint8_t mMultipleChecks = 1;
    // Position and size of the region popups must fit: its bottom limits this menu, its right edge
    // decides on which side a submenu opens.
    Rect mArea;

private:
    int32_t Append(const char* inText, bool inCopy, CPopupMenu* inSubMenu);
    bool IsPlainItem(int32_t inIndex) const { return IsValidIndex(inIndex) && mItems[inIndex].kind == kPopupPlainItem; }
    void DrawRow(int32_t inIndex, int16_t inRowTop);
};

}  // namespace UC
