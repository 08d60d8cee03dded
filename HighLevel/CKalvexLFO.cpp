// The voice LFO page.
#include "HighLevel/CKalvexLFO.h"

#include "LowLevel/SimpleGraphicControl.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using L = CKalvexLFO;

// Describes the page in three tables: the pieces to place, the focus neighbours of each control,
// and the parameter number behind each control. The constructor uses the first two once, while
// SetModule applies the bindings for whichever module it is given. The tables share the indices of
// the header's enum, so a new control needs an entry in each of them.
const ModulePagePiece kPieces[] = {
    {P::kCaption, -1, 14, 35, 25, 12, "Freq", 0x20},
    {P::kCaption, -1, 54, 35, 25, 12, "Width", 0x20},
    {P::kKnob, L::kFrequency, 16, 47, 9, 0, nullptr, 0},
    {P::kKnob, L::kWidth, 58, 47, 9, 0, nullptr, 0},
    {P::kCaption, -1, 14, 72, 25, 12, "Delay", 0x20},
    {P::kCaption, -1, 49, 72, 25, 12, "Fade In", 0x20},
    {P::kKnob, L::kDelay, 16, 84, 9, 0, nullptr, 0},
    {P::kKnob, L::kFadeIn, 58, 84, 9, 0, nullptr, 0},
    {P::kCaption, -1, 5, 114, 25, 12, "Sync", 0x20},
    {P::kValueField, L::kSync, 35, 114, 25, 12, "On", 0xC2},
    {P::kCaption, -1, 5, 134, 25, 12, "Shape", 0x20},
    {P::kValueField, L::kShape, 35, 134, 48, 12, "", 0xC2},
};

// up, down, left, right
const ModulePageNav kNavigation[L::kNavCount] = {
    {-1, 2, -1, 1},  // frequency
    {-1, 3, 0, -1},  // width
    {0, 4, -1, 3},   // delay
    {1, 4, 2, -1},   // fade in
    {3, 5, -1, -1},  // sync
    {4, -1, -1, -1}, // shape
};

// Each entry names its own control, so the numbers need not follow the page order: width takes 10
// and shape 9.
const ModulePageBinding kBindings[] = {{L::kFrequency, 8}, {L::kWidth, 10}, {L::kDelay, 13},
                                       {L::kFadeIn, 14},   {L::kSync, 11},  {L::kShape, 9}};

}  // namespace

CKalvexLFO::CKalvexLFO(CConnectionDialog* inConnectionDialog) : CModulePage(inConnectionDialog, 95, kNavCount)
{
    mPolyLabel = AddHeaderLine("POLY", 5);
    UseAsTitle(AddHeaderLine("LFO", 17), true);
    AddPieces(kPieces);
    SetNavigationTable(kNavigation);
}

void CKalvexLFO::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kBindings);
}

void CKalvexLFO::EnterDialog()
{
    for (int8_t nav : {kFrequency, kWidth, kDelay, kFadeIn, kSync, kShape}) {
        // An index that yields no control is passed over.
        if (SimpleGraphicControl* control = GetControl(nav)) {
            control->Update();
        }
    }
}

}  // namespace UC
