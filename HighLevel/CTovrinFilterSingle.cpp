// The Tovrin filter page.
#include "HighLevel/CTovrinFilterSingle.h"

#include "HighLevel/Template/Template.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using F = CTovrinFilterSingle;

// Captions carry -1 because they are no controls. The other pieces carry the index by which the
// navigation, the bindings and SetControlEnabled find them.
const ModulePagePiece kPieces[] = {
    {P::kCaption, -1, 0, 20, 70, 11, "Cutoff Freq", 0x40},
    {P::kKnob, F::kCutoff, 22, 34, 11, 0, nullptr, 0},
    {P::kCaption, -1, 0, 66, 70, 11, "Resonance", 0x40},
    {P::kKnob, F::kResonance, 22, 80, 11, 0, nullptr, 0},
    {P::kCaption, -1, 0, 110, 70, 11, "Type", 0x40},
    {P::kValueField, F::kType, 10, 124, 50, 12, "", 0xC2},
};

// up, down, left, right: a vertical chain; the dialog's navigation skips a disabled resonance knob.
const ModulePageNav kNavigation[F::kNavCount] = {{-1, 1, -1, -1}, {0, 2, -1, -1}, {1, -1, -1, -1}};

// Ties each control to a parameter of the module. The type uses the named constant because
// ParameterChanged compares with the same one.
const ModulePageBinding kBindings[] = {{F::kCutoff, 7}, {F::kResonance, 8}, {F::kType, F::kTypeParameter}};

constexpr int32_t kFilterKind = 4;

}  // namespace

CTovrinFilterSingle::CTovrinFilterSingle(CConnectionDialog* inConnectionDialog)
    : CFamilyModulePage(inConnectionDialog, 70, kNavCount, kTovrin)
{
    SetTitle("Filter", true);
    AddPieces(kPieces);
    AddFamilyPicture();
    SetNavigationTable(kNavigation);
}

// Turns a step of the type field into the code stored for it. The resonance rule compares codes,
// so it does not depend on the order of the steps.
int32_t CTovrinFilterSingle::FilterCodeOfStep(int32_t inStep)
{
    return StoredCode(SYNTH_TYPE_TV3, kFilterKind, kTypeParameter, inStep);
}

// The rule is applied once here for the type the module already has; later changes arrive through
// ParameterChanged.
void CTovrinFilterSingle::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kBindings);
    ListenTo(kType);
    ApplyResonanceRule(ControlValue(kType));
}

void CTovrinFilterSingle::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    // Only the type decides whether the resonance knob is enabled.
    if (inParameter->GetParameterId() != kTypeParameter) {
        return;
    }
    ApplyResonanceRule(inValue);
    // Redrawn after the rule, so that the knob shows its new state.
    DrawControl(kResonance);
}

void CTovrinFilterSingle::ApplyResonanceRule(int32_t inStep)
{
    SetControlEnabled(kResonance, FilterCodeOfStep(inStep) != kHighPassCode);
}

}  // namespace UC
