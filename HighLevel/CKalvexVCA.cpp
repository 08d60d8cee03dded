// The output page.
#include "HighLevel/CKalvexVCA.h"

#include "LowLevel/CProgramBitmapSlider.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using V = CKalvexVCA;

// Shows two controls that take their values from different modules: the pan belongs to the bound
// output, the level to the effects mixer. SetModule therefore binds them in two separate steps.
const ModulePagePiece kPieces[] = {
    {P::kCaption, -1, 22, 30, 25, 12, "Pan", 0x20},
    {P::kKnob, V::kPan, 28, 45, 9, 0, nullptr, 0},
};

// up, down, left, right
const ModulePageNav kNavigation[V::kNavCount] = {{-1, V::kLevel, -1, -1}, {V::kPan, -1, V::kPan, -1}};

const ModulePageBinding kBindings[] = {{V::kPan, 7}};

}  // namespace

CKalvexVCA::CKalvexVCA(CConnectionDialog* inConnectionDialog) : CModulePage(inConnectionDialog, 70, kNavCount)
{
    SetTitle("OUT", true);
    AddPieces(kPieces);
    AddControl(kLevel, 28, 85, new CProgramBitmapSlider(mLook.mBackground));
    SetNavigationTable(kNavigation);
}

void CKalvexVCA::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kBindings);
    // The parameter depends on the output, so it cannot stand in the fixed table: module 23 gives
    // 4 x 23 - 81 = 11.
    BindControl(kLevel, kEffectsMixer, LevelParameter(inModuleId));
}

}  // namespace UC
