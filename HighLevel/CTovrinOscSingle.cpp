// The Tovrin oscillator page.
#include "HighLevel/CTovrinOscSingle.h"

#include "HighLevel/Template/Template.h"
#include "LowLevel/SimpleGraphicControl.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using O = CTovrinOscSingle;

// Lays out the page from a table of captions, knobs and value fields, then ties five controls to a
// module's parameters. SetModule binds first, then reads the shape to seed mWaveCode; later shape
// changes arrive in ParameterChanged. Both paths end in UpdateWidthState, which decides from
// mWaveCode whether the width knob can be used.
const ModulePagePiece kPieces[] = {
    {P::kCaption, -1, 22, 20, 20, 11, "Range", 0x40},
    {P::kValueField, O::kRange, 25, 34, 20, 11, "Low", 0xC2},
    {P::kCaption, -1, 11, 54, 20, 11, "Fine", 0},
    {P::kKnob, O::kFine, 9, 66, 9, 0, nullptr, 0},
    {P::kCaption, -1, 37, 54, 20, 11, "Coarse", 0},
    {P::kKnob, O::kCoarse, 42, 66, 9, 0, nullptr, 0},
    {P::kCaption, -1, 25, 88, 20, 11, "Width", 0},
    {P::kKnob, O::kWidth, 26, 100, 9, 0, nullptr, 0},
    {P::kCaption, -1, 23, 120, 20, 11, "Shape", 0},
    {P::kValueField, O::kShape, 5, 132, 60, 11, "Sine", 0xC2},
};

// up, down, left, right.
const ModulePageNav kNavigation[O::kNavCount] = {
    {-1, 1, -1, -1}, {0, 3, -1, 2}, {0, 3, 1, -1}, {2, 4, -1, -1}, {3, -1, -1, -1}};

// Rows pair a control with its parameter by id, so their order need not follow the enum.
const ModulePageBinding kBindings[] = {
    {O::kRange, 7}, {O::kShape, O::kShapeParameter}, {O::kFine, 9}, {O::kCoarse, 10}, {O::kWidth, 8}};

constexpr int32_t kOscillatorKind = 3;

}  // namespace

CTovrinOscSingle::CTovrinOscSingle(CConnectionDialog* inConnectionDialog)
    : CFamilyModulePage(inConnectionDialog, 70, kNavCount, kTovrin)
{
    SetTitle("OSC", true);
    AddPieces(kPieces);
    AddFamilyPicture();
    SetNavigationTable(kNavigation);
}

int32_t CTovrinOscSingle::WaveCodeOfStep(int32_t inStep)
{
    return StoredCode(SYNTH_TYPE_TV3, kOscillatorKind, kShapeParameter, inStep);
}

void CTovrinOscSingle::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kBindings);
    ListenTo(kShape);
    // Needs the binding made above, as the value is read through the control.
    mWaveCode = WaveCodeOfStep(ControlValue(kShape));
    UpdateWidthState();
}

void CTovrinOscSingle::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    if (inParameter->GetParameterId() != kShapeParameter) {
        return;
    }
    mWaveCode = WaveCodeOfStep(inValue);
    UpdateWidthState();
    // The width knob is redrawn here because its enabled state may just have changed.
    DrawControl(kWidth);
}

void CTovrinOscSingle::UpdateWidthState()
{
    // A step outside the list gives code -1, which differs from kSquareCode, so the knob is
    // disabled.
    SetControlEnabled(kWidth, mWaveCode == kSquareCode);
}

void CTovrinOscSingle::Update()
{
    for (int8_t nav : {kFine, kCoarse, kWidth, kRange, kShape}) {
        GetControl(nav)->Update();
    }
}

}  // namespace UC
