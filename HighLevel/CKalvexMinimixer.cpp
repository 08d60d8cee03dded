// The mini mixer page.
#include "HighLevel/CKalvexMinimixer.h"

namespace UC {

namespace {

using P = ModulePagePiece;

// Row i: its caption at (26, 15 + 31 i), its knob at (30, 27 + 31 i), bound to "gain ch" i + 1.
const ModulePagePiece kPieces[] = {
    {P::kCaption, -1, 26, 15, 100, 12, "Gain 1", 0x20},  {P::kKnob, 0, 30, 27, 9, 0, nullptr, 0},
    {P::kCaption, -1, 26, 46, 100, 12, "Gain 2", 0x20},  {P::kKnob, 1, 30, 58, 9, 0, nullptr, 0},
    {P::kCaption, -1, 26, 77, 100, 12, "Gain 3", 0x20},  {P::kKnob, 2, 30, 89, 9, 0, nullptr, 0},
    {P::kCaption, -1, 26, 108, 100, 12, "Gain 4", 0x20}, {P::kKnob, 3, 30, 120, 9, 0, nullptr, 0},
    {P::kCaption, -1, 26, 139, 100, 12, "Gain 5", 0x20}, {P::kKnob, 4, 30, 151, 9, 0, nullptr, 0},
};

// up, down, left, right: a vertical chain.
const ModulePageNav kNavigation[CKalvexMinimixer::kNavCount] = {
    {-1, 1, -1, -1}, {0, 2, -1, -1}, {1, 3, -1, -1}, {2, 4, -1, -1}, {3, -1, -1, -1}};

const ModulePageBinding kBindings[] = {{0, 7}, {1, 8}, {2, 9}, {3, 10}, {4, 11}};

}  // namespace

CKalvexMinimixer::CKalvexMinimixer(CConnectionDialog* inConnectionDialog)
    : CModulePage(inConnectionDialog, 80, kNavCount)
{
    SetTitle("Mixer", true);
    AddPieces(kPieces);
    SetNavigationTable(kNavigation);
}

void CKalvexMinimixer::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kBindings);
}

}  // namespace UC
