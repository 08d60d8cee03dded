// The strip at the top of the screen that labels the soft keys and the EXIT key; the place of the
// current page is drawn as a tab that runs down into the page area.
#pragma once

#include "LowLevel/CDialog.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"

namespace UC {

// 0 to 6 the soft keys 160 to 166, 7 the EXIT key 167.
using MenuBarPlace = int32_t;

class MenuBar : public CDialog
{
public:
    static constexpr int32_t kPlaceCount = 8;

    MenuBar();

    void Clear();
    void SetEntry(MenuBarPlace inPlace, const char* inText, bool inHighlighted);
    // An entry supplied by the page; never highlighted.
    void SetPageEntry(MenuBarPlace inPlace, const char* inText);
    void SetEntryEnabled(MenuBarPlace inPlace, bool inEnabled);
    void ShowEntry(MenuBarPlace inPlace, bool inVisible);
    void SetColours(Colour inBar, Colour inItem, Colour inCurrentItem);
    void SetEntryColours(MenuBarPlace inPlace, Colour inBackground, Colour inText);

    CLabel* GetPlaceLabel(MenuBarPlace inPlace) const;
    static int16_t GetPlaceX(MenuBarPlace inPlace) { return static_cast<int16_t>(6 + 39 * inPlace); }
    CRectangle* GetTabFrame() const { return mTabFrame; }
    CLine* GetTabLine1() const { return mTabLine1; }
    CLine* GetTabLine2() const { return mTabLine2; }

private:
    static bool IsPlace(MenuBarPlace inPlace);
    void PlaceLabel(CLabel* ioLabel, MenuBarPlace inPlace);

    CRectangle* mBackground;
    CLabel* mPlaceLabels[kPlaceCount];
    CRectangle* mTabFrame;
    CLine* mTabLine1;
    CLine* mTabLine2;
    Colour mItemColour = 0x7FFF;
    Colour mCurrentItemColour = 0x7FFF;
};

}  // namespace UC
