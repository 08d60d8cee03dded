// The oscillator page.
#include "HighLevel/CKalvexOscillator.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using O = CKalvexOscillator;

// Lays out the page from tables and keeps the PWM controls in step with two values, the shape and
// the PWM switch. SetModule binds the controls, listens to those two, caches their values and
// applies the PWM rule once. Later changes arrive in ParameterChanged, which hands them on with
// the same cached pair. Both paths use kPwmControls, so the rule acts on one fixed set of
// controls.
const ModulePagePiece kPieces[] = {
    {P::kCaption, -1, 0, 27, 55, 12, "Range:", 0x60},
    {P::kValueField, O::kRange, 59, 27, 25, 12, "", 0xA2},
    {P::kCaption, -1, 0, 54, 37, 12, "Shape:", 0x60},
    {P::kValueField, O::kShape, 41, 54, 60, 12, "", 0xC2},
    {P::kCaption, -1, 5, 74, 33, 12, "Coarse", 0x40},
    {P::kCaption, -1, 40, 74, 35, 12, "Fine", 0x40},
    {P::kCaption, -1, 77, 74, 35, 12, "Width", 0x40},
    {P::kKnob, O::kCoarse, 11, 87, 9, 0, nullptr, 0},
    {P::kKnob, O::kFine, 47, 87, 9, 0, nullptr, 0},
    {P::kKnob, O::kWidth, 83, 87, 9, 0, nullptr, 0},
    {P::kCaption, -1, 24, 118, 37, 12, "Internal PWM", 0x40},
    // A rounded outline: bit 0 the frame in the first colour, bit 7 the rounded corners.
    {P::kFrame, -1, 7, 115, 100, 53, nullptr, 0x81, 0x0C63, 0x7FFF},
    {P::kCaption, -1, 40, 130, 35, 12, "Amount", 0x40},
    {P::kCaption, -1, 74, 130, 35, 12, "Rate", 0x40},
    {P::kValueField, O::kPwmSwitch, 13, 146, 25, 12, "", 0xA2},
    {P::kKnob, O::kPwmAmount, 49, 143, 9, 0, nullptr, 0},
    {P::kKnob, O::kPwmRate, 82, 143, 9, 0, nullptr, 0},
};

// up, down, left, right; the down neighbours of fine and width follow the PWM rule.
const ModulePageNav kNavigation[O::kNavCount] = {
    {-1, 1, -1, -1},  // range
    {0, 3, -1, -1},   // shape
    {1, 5, -1, 3},    // coarse
    {1, 5, 2, 4},     // fine
    {1, 5, 3, -1},    // width
    {2, -1, -1, 6},   // PWM switch
    {3, -1, 5, 7},    // amount
    {4, -1, 6, -1},   // rate
};

// The shape and PWM switch numbers come from named constants, whereas the other numbers appear
// only here.
const ModulePageBinding kBindings[] = {
    {O::kCoarse, 10}, {O::kFine, 9},   {O::kWidth, 8},  {O::kPwmAmount, 22},
    {O::kPwmRate, 21}, {O::kRange, 7}, {O::kShape, O::kShapeParameter}, {O::kPwmSwitch, O::kPwmParameter},
};

}  // namespace

CKalvexOscillator::CKalvexOscillator(CConnectionDialog* inConnectionDialog)
    : CModulePage(inConnectionDialog, 115, kNavCount)
{
    SetTitle("Oscillator", true);
    AddPieces(kPieces);
    SetNavigationTable(kNavigation);
}

void CKalvexOscillator::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kBindings);
    // Listening follows the binding, because it is the newly bound parameters that have to report
    // their changes.
    ListenTo(kShape);
    ListenTo(kPwmSwitch);
    // The cached pair is read again for each module, so that the rule below starts from this
    // module's values and not from those of the module shown before.
    mShape = ControlValue(kShape);
    mPwm = ControlValue(kPwmSwitch);
    UpdatePwmControls();
}

void CKalvexOscillator::UpdatePwmControls()
{
    ApplyPwmRule(kPwmControls, mShape, mPwm);
}

void CKalvexOscillator::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    // The cached shape and switch go along because the rule needs both, while a change brings only
    // one of them.
    TakePwmChange(kPwmControls, inParameter, inValue, mShape, mPwm);
}

}  // namespace UC
