// The Dravik filter page.
#include "HighLevel/CDravFilterSingle.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using F = CDravFilterSingle;

// Builds a two-knob page from tables: the constructor passes on the pieces and the navigation, and
// SetModule binds the knobs to whichever module it is given.
const ModulePagePiece kPieces[] = {
    {P::kCaption, -1, 0, 20, 70, 11, "Frequency", 0x40},
    {P::kKnob, F::kFrequency, 22, 41, 11, 0, nullptr, 0},
    {P::kCaption, -1, 0, 76, 70, 11, "Emphasis", 0x40},
    {P::kKnob, F::kEmphasis, 22, 97, 11, 0, nullptr, 0},
};

// Rows follow the enum: row 0 (Frequency) leads down to 1, and row 1 (Emphasis) leads up to 0.
const ModulePageNav kNavigation[F::kNavCount] = {{-1, 1, -1, -1}, {0, -1, -1, -1}};

const ModulePageBinding kBindings[] = {{F::kFrequency, 7}, {F::kEmphasis, 8}};

}  // namespace

CDravFilterSingle::CDravFilterSingle(CConnectionDialog* inConnectionDialog)
    : CFamilyModulePage(inConnectionDialog, 70, kNavCount, kDravik)
{
    SetTitle("Filter", true);
    AddPieces(kPieces);
    AddFamilyPicture();
    SetNavigationTable(kNavigation);
}

void CDravFilterSingle::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kBindings);
}

}  // namespace UC
