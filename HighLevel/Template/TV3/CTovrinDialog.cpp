// The rack panel of the TV3 template.
#include "HighLevel/Template/TV3/CTovrinDialog.h"

#include "HighLevel/CKeyboardDialog.h"
#include "HighLevel/ModuleDialogs.h"
#include "HighLevel/SynthModuleDialog.h"
#include "HighLevel/Template/PanelBinding.h"
#include "HighLevel/Template/TV3/CTovrinDialogPanels.h"
#include "HighLevel/Template/TV3/TV3Controls.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"

namespace UC {
namespace {

using PanelMaker = CTovrinMiniPanel* (*)(Colour, Colour);

// Wraps a panel's constructor in a plain function, since a constructor has no address that the
// table below could hold.
template <typename Panel>
CTovrinMiniPanel* Make(Colour inNormalColour, Colour inHighlightedColour)
{
    return new Panel(inNormalColour, inHighlightedColour);
}

constexpr int8_t kNoNav = -1;

// The mini panels in build order: where each stands in the panel, its navigation index (none for a
// decoration) and the screen place of its zoom page.
struct PanelPlace
{
    PanelMaker mMake;
    int16_t mX, mY;
    int8_t mNav;
    int16_t mPopupX, mPopupY;
};
// Build order and navigation index part ways after the twelfth entry: the four decorations and
// PRESET take build indexes 12 to 16, so the last panel has build index 17 but navigation index
// 12.
const PanelPlace kPanels[CTovrinDialog::kPanelCount] = {
    {&Make<CTovrinDialogCTRL>, 3, 16, 0, 10, 30},         {&Make<CTovrinDialogLFO>, 45, 16, 1, 30, 30},
    {&Make<CTovrinDialogVCOMOD>, 95, 16, 2, 50, 30},      {&Make<CTovrinDialogVCO1>, 171, 16, 3, 80, 30},
    {&Make<CTovrinDialogVCO2>, 231, 16, 4, 75, 30},       {&Make<CTovrinDialogMIXER>, 3, 58, 5, 4, 78},
    {&Make<CTovrinDialogHPF>, 29, 58, 6, 30, 78},         {&Make<CTovrinDialogVCF>, 56, 58, 7, 40, 78},
    {&Make<CTovrinDialogVCA>, 140, 58, 8, 134, 78},       {&Make<CTovrinDialogENV1>, 171, 58, 9, 100, 78},
    {&Make<CTovrinDialogENV2>, 250, 58, 10, 120, 78},     {&Make<CTovrinDialogARPEGGIO>, 3, 100, 11, 50, 100},
    {&Make<CTovrinDialogASSIGN>, 68, 100, kNoNav, 0, 0},  {&Make<CTovrinDialogKEYMODE>, 108, 100, kNoNav, 0, 0},
    {&Make<CTovrinDialogSCREEN>, 143, 100, kNoNav, 0, 0}, {&Make<CTovrinDialogPATCH>, 197, 100, kNoNav, 0, 0},
    {&Make<CTovrinDialogPRESET>, 257, 100, kNoNav, 0, 0}, {&Make<CTovrinDialogPERFCTRL>, 3, 134, 12, 50, 50},
};

// The neighbours by navigation index; an entry equal to its own index goes nowhere.
constexpr int8_t kUp[CTovrinDialog::kPageCount] = {0, 1, 2, 3, 4, 0, 0, 1, 2, 3, 4, 5, 11};
// Down does not always undo up: 8 goes up to 2, but 2 goes down to 7. Indexes 5 to 10 all go down
// to 11, which goes back up to 5.
constexpr int8_t kDown[CTovrinDialog::kPageCount] = {5, 6, 7, 9, 10, 11, 11, 11, 11, 11, 11, 12, 12};
// Rows do not wrap: 0 to 4 and 5 to 10 stop at their ends, while 11 and 12 each stand alone.
constexpr int8_t kLeft[CTovrinDialog::kPageCount] = {0, 0, 1, 2, 3, 5, 5, 6, 7, 8, 9, 11, 12};
constexpr int8_t kRight[CTovrinDialog::kPageCount] = {1, 2, 3, 4, 4, 6, 7, 8, 9, 10, 10, 11, 12};

// The panel of a navigation index.
const PanelPlace* PlaceOfNav(int32_t inNav)
{
    // Searches by navigation index because it differs from the build index. Pass only 0 to 12: -1
    // would match the first decoration.
    for (const PanelPlace& place : kPanels)
        if (place.mNav == inNav)
            return &place;
    return nullptr;
}

}  // namespace

CTovrinDialog::CTovrinDialog()
{
    InitNavigation(kPageCount, 0);
    SetBounds(Rect{0, 0, 318, 184});
    mBackground = new CRectangle(Rect{0, 0, 318, 184}, kTV3Black, kTV3PanelGrey, 3);
    AddGraphicAt(1, 1, mBackground);
    mTitle = new CLabel("TOVRIN-3", 75, 14, kTV3LightGrey, kTV3PanelGrey, 2, 192, 3);
    AddGraphicAt(230, 3, mTitle);
    for (int32_t i = 0; i < kPanelCount; ++i) {
        const PanelPlace& place = kPanels[i];
        mPanels[i] = place.mMake(kTV3PanelGrey, kTV3Orange);
        AddGraphicAt(place.mX, place.mY, mPanels[i]);
        if (place.mNav != kNoNav) {
            const int8_t nav = place.mNav;
            // The row is filled as left, right, up, down, and is registered under the navigation
            // index, not the loop's build index.
            SetNavigation(nav, mPanels[i], NavigationRow{kLeft[nav], kRight[nav], kUp[nav], kDown[nav]});
        }
    }
    mKeyboard = new CKeyboardDialog();
    AddGraphicAt(55, 134, mKeyboard);
    // Page i serves navigation index i, so registry entries 69 to 81 must follow navigation order
    // and be filled before this constructor runs; later changes to the registry are not picked up
    // here.
    for (int32_t i = 0; i < kPageCount; ++i)
        mPages[i] = sModuleDialogs[kFirstPageEntry + i];
}

void CTovrinDialog::OnPageEvent(int32_t inCode, int32_t, int32_t)
{
    RedrawPanelAfterLoad(*this, inCode);
}

void CTovrinDialog::SelectGraphic(int8_t inIndex)
{
    // The range check comes first, as it guards both the search and the access to mPages.
    const PanelPlace* place = inIndex >= 0 && inIndex < kPageCount ? PlaceOfNav(inIndex) : nullptr;
    SynthModuleDialog* page = place != nullptr ? mPages[inIndex] : nullptr;
    if (page == nullptr)
        return;
    // The position is set before opening, so the popup appears at its table place, such as (80,
    // 30) for index 3.
    page->SetPosition(Point{place->mPopupX, place->mPopupY});
    page->OpenPopupWithMargin();
}

}  // namespace UC
