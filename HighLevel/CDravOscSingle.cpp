// The Dravik oscillator page.
#include "HighLevel/CDravOscSingle.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using O = CDravOscSingle;

// Builds a page of two value fields and two tuning knobs from tables. The constructor passes on
// the pieces and the navigation; SetModule binds those controls to the module it is given.
const ModulePagePiece kPieces[] = {
    {P::kCaption, -1, 23, 20, 20, 11, "Range", 0x40},
    {P::kValueField, O::kRange, 26, 34, 20, 11, "Low", 0xC2},
    {P::kCaption, -1, 14, 51, 20, 11, "Coarse Tune", 0},
    {P::kKnob, O::kCoarse, 26, 64, 9, 0, nullptr, 0},
    {P::kCaption, -1, 10, 85, 20, 11, "Fine Tune", 0},
    {P::kKnob, O::kFine, 26, 97, 9, 0, nullptr, 0},
    {P::kCaption, -1, 22, 120, 20, 11, "Shape", 0},
    {P::kValueField, O::kShape, 5, 132, 60, 11, "Sine", 0xC2},
};

// up, down, left, right: a vertical chain.
const ModulePageNav kNavigation[O::kNavCount] = {{-1, 1, -1, -1}, {0, 2, -1, -1}, {1, 3, -1, -1}, {2, -1, -1, -1}};

// The numbers do not follow the order on the page: Coarse Tune stands above Fine Tune but takes
// 10, and Fine Tune takes 9.
const ModulePageBinding kBindings[] = {{O::kRange, 7}, {O::kCoarse, 10}, {O::kFine, 9}, {O::kShape, 12}};

}  // namespace

CDravOscSingle::CDravOscSingle(CConnectionDialog* inConnectionDialog)
    : CFamilyModulePage(inConnectionDialog, 70, kNavCount, kDravik)
{
    SetTitle("OSC", true);
    AddPieces(kPieces);
    AddFamilyPicture();
    SetNavigationTable(kNavigation);
}

void CDravOscSingle::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kBindings);
}

}  // namespace UC
