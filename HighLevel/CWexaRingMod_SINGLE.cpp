// The Wexa ring modulator page.
#include "HighLevel/CWexaRingMod_SINGLE.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using R = CWexaRingMod_SINGLE;

const ModulePagePiece kCaptions[] = {
    {P::kCaption, -1, 14, 38, 20, 10, "Depth", 0x40},
    {P::kCaption, -1, 47, 38, 20, 10, "Rate", 0x40},
};

// up, down, left, right: the two sliders side by side.
const ModulePageNav kNavigation[R::kNavCount] = {{-1, -1, -1, 1}, {-1, -1, 0, -1}};

const ModulePageBinding kBindings[] = {{R::kDepth, 7}, {R::kRate, 8}};

}  // namespace

CWexaRingMod_SINGLE::CWexaRingMod_SINGLE(CConnectionDialog* inConnectionDialog)
    : CFamilyModulePage(inConnectionDialog, 85, kNavCount, kWexa)
{
    SetTitle("Ring Mod", true);
    AddFamilyPicture();
    AddPieces(kCaptions);
    AddWexaSlider(kDepth, 22, 53, true);
    AddWexaSlider(kRate, 52, 53, true);
    SetNavigationTable(kNavigation);
}

void CWexaRingMod_SINGLE::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kBindings);
}

}  // namespace UC
