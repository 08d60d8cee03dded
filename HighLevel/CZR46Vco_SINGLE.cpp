// The ZR46 oscillator page.
#include "HighLevel/CZR46Vco_SINGLE.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using O = CZR46Vco_SINGLE;

// Builds the oscillator page and keeps its pulse-width controls in step with the waveform and the
// internal PWM switch. SetModule binds all controls, listens to those two and stores their values
// in mShape and mPwm. The first state comes from UpdatePwmControls; later changes go through
// TakePwmChange with the same stored values.
const ModulePagePiece kValues[] = {
    {P::kValueField, O::kWaveform, 7, 97, 44, 12, "", 0xC2},
    {P::kValueField, O::kPwmSwitch, 16, 122, 22, 12, "", 0xC2},
};
const ModulePagePiece kCaptions[] = {
    {P::kCaption, -1, 6, 87, 20, 10, "Waveform", 0x40},
    {P::kCaption, -1, 0, 112, 20, 10, "Intern.PWM", 0x40},
    {P::kCaption, -1, 7, 71, 20, 10, "feet", 0x20},
    {P::kCaption, -1, 57, 71, 20, 10, "tune", 0x20},
    {P::kCaption, -1, 85, 71, 20, 10, "pw", 0x20},
    {P::kCaption, -1, 57, 148, 20, 10, "PWM", 0x20},
    {P::kCaption, -1, 79, 148, 20, 10, "speed", 0x20},
    // The feet slider's scale, top to bottom.
    {P::kCaption, -1, 28, 20, 20, 10, "16", 0x40},
    {P::kCaption, -1, 28, 28, 20, 10, "8", 0x40},
    {P::kCaption, -1, 28, 36, 20, 10, "5 1/3", 0x40},
    {P::kCaption, -1, 28, 44, 20, 10, "4", 0x40},
    {P::kCaption, -1, 28, 52, 20, 10, "2 1/3", 0x40},
    {P::kCaption, -1, 28, 60, 20, 10, "2", 0x40},
};

// up, down, left, right; the down neighbours of tune and pulse width follow the PWM rule.
const ModulePageNav kNavigation[O::kNavCount] = {
    {-1, 3, -1, 1},  // feet
    {-1, 5, 0, 2},   // tune
    {-1, 6, 1, -1},  // pulse width
    {0, 4, -1, 5},   // waveform
    {3, -1, -1, 5},  // internal PWM
    {1, -1, 4, 6},   // PWM depth
    {2, -1, 5, -1},  // PWM speed
};

// Holds the waveform as well as the sliders; the PWM switch is absent because SetModule binds it
// separately.
const ModulePageBinding kSliderBindings[] = {
    {O::kFeet, 7}, {O::kTune, 9}, {O::kWidth, 8}, {O::kPwmDepth, 22}, {O::kPwmSpeed, 21}, {O::kWaveform, O::kShapeParameter}};

}  // namespace

CZR46Vco_SINGLE::CZR46Vco_SINGLE(CConnectionDialog* inConnectionDialog)
    : CFamilyModulePage(inConnectionDialog, 110, kNavCount, kZR46)
{
    SetTitle("Oscillator", true);
    AddZR46Slider(kFeet, 9, 22, 0);
    AddZR46Slider(kTune, 62, 22, 0);
    AddZR46Slider(kWidth, 84, 22, 2);
    AddPieces(kValues);
    AddZR46Slider(kPwmDepth, 62, 99, 2);
    AddZR46Slider(kPwmSpeed, 84, 99, 0);
    AddPieces(kCaptions);
    AddFamilyPicture();
    SetNavigationTable(kNavigation);
}

void CZR46Vco_SINGLE::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kSliderBindings);
    ListenTo(kWaveform);
    BindControl(kPwmSwitch, inModuleId, kPwmParameter);
    ListenTo(kPwmSwitch);
    // Both values are read after binding and before the rule is applied, since the rule takes the
    // waveform and the switch together.
    mShape = ControlValue(kWaveform);
    mPwm = ControlValue(kPwmSwitch);
    UpdatePwmControls();
}

void CZR46Vco_SINGLE::UpdatePwmControls()
{
    // kPwmControls tells the shared rule which of this page's controls play each part: width,
    // switch, depth, speed and tune.
    ApplyPwmRule(kPwmControls, mShape, mPwm);
}

void CZR46Vco_SINGLE::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    // No parameter is filtered out here; each report is passed on with both stored values.
    TakePwmChange(kPwmControls, inParameter, inValue, mShape, mPwm);
}

}  // namespace UC
