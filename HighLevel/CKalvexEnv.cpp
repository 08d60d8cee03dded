// The envelope page.
#include "HighLevel/CKalvexEnv.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using E = CKalvexEnv;

// A caption carries -1 because it takes no place in the navigation, while a knob or value field
// carries its enum index, the key that ties it to its row in kNavigation and its pair in
// kBindings. Knobs sit in columns 40 apart: x 16, 56 and 96 in the full rows, 31 and 71 in the
// predecay row.
const ModulePagePiece kPieces[] = {
    {P::kCaption, -1, 8, 20, 130, 12, "Delay", 0x20},
    {P::kCaption, -1, 48, 20, 130, 12, "Attack", 0x20},
    {P::kCaption, -1, 88, 20, 130, 12, "Decay", 0x20},
    {P::kCaption, -1, 28, 52, 130, 12, "Sustain", 0x20},
    {P::kCaption, -1, 88, 52, 130, 12, "Release", 0x20},
    {P::kKnob, E::kDelay, 16, 32, 9, 0, nullptr, 0},
    {P::kKnob, E::kAttack, 56, 32, 9, 0, nullptr, 0},
    {P::kKnob, E::kDecay, 96, 32, 9, 0, nullptr, 0},
    {P::kValueField, E::kSustainSwitch, 16, 68, 20, 12, "", 0xA2},
    {P::kKnob, E::kSustain, 56, 64, 9, 0, nullptr, 0},
    {P::kKnob, E::kRelease, 96, 64, 9, 0, nullptr, 0},
    {P::kCaption, -1, 18, 84, 36, 12, "Predecay:", 0x20},
    {P::kCaption, -1, 29, 94, 36, 12, "time", 0x20},
    {P::kCaption, -1, 69, 94, 36, 12, "level", 0x20},
    {P::kKnob, E::kPredecayTime, 31, 106, 9, 0, nullptr, 0},
    {P::kKnob, E::kPredecayLevel, 71, 106, 9, 0, nullptr, 0},
    {P::kCaption, -1, 18, 126, 36, 12, "Slope:", 0x20},
    {P::kCaption, -1, 20, 136, 36, 12, "A", 0x20},
    {P::kCaption, -1, 60, 136, 36, 12, "D", 0x20},
    {P::kCaption, -1, 100, 136, 36, 12, "R", 0x20},
    {P::kKnob, E::kAttackSlope, 16, 148, 9, 0, nullptr, 0},
    {P::kKnob, E::kDecaySlope, 56, 148, 9, 0, nullptr, 0},
    {P::kKnob, E::kReleaseSlope, 96, 148, 9, 0, nullptr, 0},
};

// up, down, left, right
const ModulePageNav kNavigation[E::kNavCount] = {
    {-1, 3, -1, 1},  // delay
    {-1, 4, 0, 2},   // attack
    {-1, 5, 1, -1},  // decay
    {0, 6, -1, 4},   // sustain switch
    {1, 6, 3, 5},    // sustain
    {2, 7, 4, -1},   // release
    {4, 8, -1, 7},   // predecay time
    {5, 9, 6, -1},   // predecay level
    {6, -1, -1, 9},  // attack slope
    {7, -1, 8, 10},  // decay slope
    {7, -1, 9, -1},  // release slope
};

// The sustain switch shows "no sustain" 0 as "ON": the envelope sustains.
const ModulePageBinding kBindings[] = {
    {E::kSustainSwitch, 18}, {E::kDelay, 17},        {E::kAttack, 8},        {E::kDecay, 9},
    {E::kSustain, 11},       {E::kRelease, 10},      {E::kPredecayTime, 14}, {E::kPredecayLevel, 13},
    {E::kAttackSlope, 12},   {E::kDecaySlope, 19},   {E::kReleaseSlope, 16},
};

}  // namespace

// The constructor builds only the layout; no parameter is attached here, because the module is not
// known until SetModule.
CKalvexEnv::CKalvexEnv(CConnectionDialog* inConnectionDialog) : CModulePage(inConnectionDialog, 130, kNavCount)
{
    SetTitle("Envelope", true);
    AddPieces(kPieces);
    // The navigation rows are matched by position, so they must stay in enum order. Row 6,
    // predecay time, leads up to 4 (sustain), down to 8 (attack slope) and right to 7 (predecay
    // level).
    SetNavigationTable(kNavigation);
}

void CKalvexEnv::SetModule(int32_t inModuleId)
{
    // Each pair names its control, so the order of kBindings is free and the parameter numbers
    // need not follow the enum: kDelay is index 0 but parameter 17. A new control needs a piece, a
    // navigation row and a pair here.
    BindModule(inModuleId, kBindings);
}

}  // namespace UC
