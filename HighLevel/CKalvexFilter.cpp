// The filter page.
#include "HighLevel/CKalvexFilter.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using F = CKalvexFilter;

// The captions are 80 wide, the page width given to the constructor, and the type field is centred
// in it: 15 + 50 + 15 = 80.
const ModulePagePiece kPieces[] = {
    {P::kCaption, -1, 0, 20, 80, 12, "Type", 0x40},
    {P::kValueField, F::kType, 15, 35, 50, 12, "Type", 0xC2},
    {P::kCaption, -1, 0, 53, 80, 12, "Frequency", 0x40},
    {P::kKnob, F::kFrequency, 30, 68, 9, 0, nullptr, 0},
    {P::kCaption, -1, 0, 93, 80, 12, "Resonance", 0x40},
    {P::kKnob, F::kResonance, 30, 108, 9, 0, nullptr, 0},
    {P::kCaption, -1, 0, 133, 80, 12, "Notch Freq", 0x40},
    {P::kKnob, F::kNotch, 30, 148, 9, 0, nullptr, 0},
};

// up, down, left, right: a vertical chain.
const ModulePageNav kNavigation[F::kNavCount] = {{-1, 1, -1, -1}, {0, 2, -1, -1}, {1, 3, -1, -1}, {2, -1, -1, -1}};

// The type is bound through kTypeParameter because ParameterChanged recognises it by the same
// constant; the two must stay in step.
const ModulePageBinding kBindings[] = {{F::kType, F::kTypeParameter}, {F::kFrequency, 7}, {F::kResonance, 8}, {F::kNotch, 10}};

}  // namespace

CKalvexFilter::CKalvexFilter(CConnectionDialog* inConnectionDialog) : CModulePage(inConnectionDialog, 80, kNavCount)
{
    SetTitle("Filter", true);
    AddPieces(kPieces);
    SetNavigationTable(kNavigation);
}

void CKalvexFilter::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kBindings);
    // Listening follows the binding, so that it concerns the type parameter of the new module.
    ListenTo(kType);
    // A listener hears only later changes, so the present type is read once here; otherwise the
    // notch knob would keep the state of the module shown before.
    mType = ControlValue(kType);
    UpdateNotchControl();
}

void CKalvexFilter::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    // Only the type decides whether the notch knob is usable; changes of other parameters leave it
    // alone.
    if (inParameter->GetParameterId() != kTypeParameter) {
        return;
    }
    mType = inValue;
    UpdateNotchControl();
    // The enabled state has changed outside the knob's own parameter, so the knob is drawn again
    // explicitly.
    DrawControl(kNotch);
}

void CKalvexFilter::UpdateNotchControl()
{
    // With type 7 the notch knob is enabled; with another type, say 3, it is disabled but keeps
    // its binding.
    SetControlEnabled(kNotch, mType == kNotchType);
}

}  // namespace UC
