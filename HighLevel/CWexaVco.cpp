// The Wexa oscillator page.
#include "HighLevel/CWexaVco.h"

#include "LowLevel/SimpleGraphicControl.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using O = CWexaVco;

// Builds a column of three sliders with a range and a waveform field below, then binds all five to
// one module. The constructor works from captions to sliders in page order, and SetModule has to
// run before the controls stand for any parameter.
const ModulePagePiece kCaptions1[] = {
    {P::kCaption, -1, 14, 24, 20, 10, "Osc. Frequency", 0x40},
    {P::kCaption, -1, 16, 31, 20, 10, "-24 -1 +1 +24", 0x40},
};
const ModulePagePiece kCaptions2[] = {{P::kCaption, -1, 28, 55, 20, 10, "Fine Tune", 0x40}};
const ModulePagePiece kCaptions3[] = {
    {P::kCaption, -1, 23, 79, 20, 10, "Pulse Width", 0x40},
    {P::kCaption, -1, 21, 86, 20, 10, "10% 50% 90%", 0x40},
};
// Value fields carry their control id so they can be bound and navigated; plain captions carry -1.
const ModulePagePiece kValues[] = {
    {P::kCaption, -1, 5, 114, 20, 10, "Range", 0x40},
    {P::kValueField, O::kRange, 48, 114, 20, 10, "16'", 0xC2},
    {P::kCaption, -1, 5, 128, 20, 10, "Waveform", 0x40},
    {P::kValueField, O::kWaveform, 48, 128, 44, 12, "", 0xC2},
};

// up, down, left, right: a vertical chain.
const ModulePageNav kNavigation[O::kNavCount] = {
    {-1, 1, -1, -1}, {0, 2, -1, -1}, {1, 3, -1, -1}, {2, 4, -1, -1}, {3, -1, -1, -1}};

// The parameter numbers run against the enum order, 10 for frequency down to 7 for range, so each
// row names its control explicitly.
const ModulePageBinding kBindings[] = {{O::kFrequency, 10}, {O::kFine, 9}, {O::kWidth, 8}, {O::kRange, 7},
                                       {O::kWaveform, 12}};

}  // namespace

CWexaVco::CWexaVco(CConnectionDialog* inConnectionDialog) : CFamilyModulePage(inConnectionDialog, 100, kNavCount, kWexa)
{
    SetTitle("Oscillator", true);
    AddPieces(kCaptions1);
    AddWexaSlider(kFrequency, 24, 41, false);
    AddPieces(kCaptions2);
    AddWexaSlider(kFine, 24, 65, false);
    AddPieces(kCaptions3);
    // kWidth is the pulse width control's id here, not the page width, which is the 100 given to
    // the base.
    AddWexaSlider(kWidth, 23, 96, false);
    AddPieces(kValues);
    AddFamilyPicture();
    SetNavigationTable(kNavigation);
}

void CWexaVco::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kBindings);
}

void CWexaVco::Update()
{
    for (int8_t nav : {kFrequency, kFine, kWidth, kRange, kWaveform}) {
        GetControl(nav)->Update();
    }
}

}  // namespace UC
