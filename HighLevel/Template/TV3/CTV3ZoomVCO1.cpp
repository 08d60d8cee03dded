// The TV3 zoom page of VCO-1: the cross modulation by VCO-2, the range and the waveform selector.
#include "HighLevel/Template/TV3/CTV3ZoomVCO1.h"

#include "HighLevel/CPresetManager.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/SimpleGraphicControl.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {
namespace {

// In navigation order; the rank is the binding order.
constexpr TV3Control kControls[] = {
    TV3Slider(6, 26, 42, AmountOf(2, 0, 1, 0), 1),
    TV3Knob(72, 58, ParameterOf(1, 7), 2),
    TV3Knob(117, 58, ParameterOf(79, 28), 3),
};
const TV3Caption kCaptions[] = {
    {"CROSS", 21, 22, 30}, {"MOD", 21, 30, 30}, {"RANGE", 67, 30, 30}, {"WAVEFORM", 102, 30, 50}};

const TV3PageLayout kLayout = {
    "VCO-1", 162, 99, TV3TitleKind::kSectionLabel, 60, kControls, TV3Count(kControls), kCaptions, TV3Count(kCaptions),
    nullptr};
constexpr int32_t kWaveformKnob = 2;
constexpr PanelBinding kWaveOut = ParameterOf(1, 12);

}  // namespace

CTV3ZoomVCO1::CTV3ZoomVCO1(CConnectionDialog*, CConnectionDialog*) : CTV3ZoomPage(kLayout) {}

void CTV3ZoomVCO1::LeaveWaveOut()
{
    if (mWaveTarget == 0)
        return;
    if (UIParameter* waveOut = FindPanelParameter(mWaveTarget, kWaveOut))
        waveOut->RemoveListener(GetControl(kWaveformKnob));
    mWaveTarget = 0;
}

void CTV3ZoomVCO1::Update()
{
    const int32_t target = CPresetManager::GetCurrentSlot();
    BindTV3Controls(target, kControls, mControls, TV3Count(kControls));
    // A change of the oscillator's own waveform code moves the knob too, placed within 1:12's range.
    LeaveWaveOut();
    if (UIParameter* waveOut = FindPanelParameter(target, kWaveOut)) {
        waveOut->AddListener(GetControl(kWaveformKnob));
        mWaveTarget = target;
    }
    CDialog::Update();
}

void CTV3ZoomVCO1::UnbindParameters()
{
    LeaveWaveOut();
    CTV3ZoomPage::UnbindParameters();
}

}  // namespace UC
