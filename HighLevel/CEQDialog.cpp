// The equaliser page.
#include "HighLevel/CEQDialog.h"


namespace UC {

namespace {

// Shows a four-band equaliser whose knobs follow their band's switch. Update binds the controls,
// registers for the four switch words and makes each one notify; the notification reaches
// OnParameterChanged, which picks the band's method, and that hands its knobs to EnableKnobs.
// Later switch changes take the same path, so the enabling rule lives in one place.
constexpr Colour kWhite = 0x7FFF;
constexpr uint8_t kNoAlignment = 0x00;
constexpr int32_t kFirstBandWord = 29;
constexpr int32_t kLastBandWord = 32;

constexpr FxLabelRow kEqLabels[] = {
    {"LOW", 44, 26, 60, 11, kWhite, 1, kNoAlignment},   {"MED 1", 81, 26, 60, 11, kWhite, 1, kNoAlignment},
    {"MED 2", 122, 26, 60, 11, kWhite, 1, kNoAlignment}, {"HIGH", 165, 26, 60, 11, kWhite, 1, kNoAlignment},
    {"Freq", 16, 68, 60, 11, kWhite, 1, kNoAlignment},   {"Gain", 16, 97, 60, 11, kWhite, 1, kNoAlignment},
    {"Width", 53, 125, 60, 11, kWhite, 1, kNoAlignment},
};
// Each band owns a run of knob words: 19 and 20 for LOW, 21 to 23 for MED 1, 24 to 26 for MED 2,
// 27 and 28 for HIGH. The two outer bands have no width knob.
constexpr FxControlRow kEqControls[] = {
    {kFxValueBox, 41, 42, 21, 12, 1, 29}, {kFxValueBox, 82, 42, 21, 12, 1, 30},
    {kFxValueBox, 123, 42, 21, 12, 1, 31}, {kFxValueBox, 164, 42, 21, 12, 1, 32},
    {kFxKnob, 42, 65, 9, 0, 0, 19},       {kFxKnob, 83, 65, 9, 0, 0, 21},
    {kFxKnob, 124, 65, 9, 0, 0, 24},      {kFxKnob, 165, 65, 9, 0, 0, 27},
    {kFxKnob, 42, 94, 9, 0, 0, 20},       {kFxKnob, 83, 94, 9, 0, 0, 22},
    {kFxKnob, 124, 94, 9, 0, 0, 25},      {kFxKnob, 165, 94, 9, 0, 0, 28},
    {kFxKnob, 83, 123, 9, 0, 0, 23},      {kFxKnob, 124, 123, 9, 0, 0, 26},
};
// Graphic n is control n - 1. As LOW and HIGH have no width, down from their gains (9 and 12) goes
// to the neighbouring widths 13 and 14, while up from those leads to 10 and 11.
constexpr int8_t kEqDown[] = {1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13, 14, 14, -1, -1};
constexpr int8_t kEqUp[] = {-1, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11};
constexpr int8_t kEqRight[] = {-1, 2, 3, 4, -1, 6, 7, 8, -1, 10, 11, 12, -1, 14, -1};
constexpr int8_t kEqLeft[] = {-1, -1, 1, 2, 3, -1, 5, 6, 7, -1, 9, 10, 11, -1, 13};
constexpr FxPageLayout kEqLayout = {"ParamEQ", 15,     kEqLabels, 7,       kEqControls,
                                    kEqDown,   kEqUp, kEqRight,  kEqLeft, -1};
// Controls 0 to 3 are the band switches; the knobs start here.
constexpr int32_t kFirstKnob = 4;

}  // namespace

CEQDialog::CEQDialog(CFxContainerInterface* inContainer) : CFxModuleDialog(inContainer, "ParamEQ", 15)
{
    Build(kEqLayout);
}

void CEQDialog::Update()
{
    for (int32_t i = kFirstKnob; i < mControlCount; ++i)
        BindControl(i, kEqControls[i].mWord);
    ListenToWords(this, {29, 30, 31, 32});
    // Switch i takes word 29 + i, so MED 2 (control 2) gets 31.
    for (int32_t i = 0; i < kFirstKnob; ++i)
        BindControl(i, kFirstBandWord + i);
    // Every listener, the page among them, hears each band's state before the page is drawn.
    for (int32_t word = kFirstBandWord; word <= kLastBandWord; ++word)
        if (UIParameter* band = SlotParameter(word))
            band->NotifyListeners();
    CFxModuleDialog::Update();
}

void CEQDialog::OnParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    if (!IsListenedParameter(inParameter))
        return;
    // Only the low byte counts: 0x0101 is on, while 0x0100 and 2 are off.
    const bool on = (inValue & 0xFF) == 1;
    switch (inParameter->GetParameterId()) {
    case 29: EnableLowBand(on); break;
    case 30: EnableMid1Band(on); break;
    case 31: EnableMid2Band(on); break;
    case 32: EnableHighBand(on); break;
    default: break;
    }
}

void CEQDialog::EnableKnobs(std::initializer_list<int32_t> inKnobs, bool inOn)
{
    for (int32_t knob : inKnobs) {
        if (inOn)
            mControls[knob]->Enable();
        else
            mControls[knob]->Disable();
    }
    // The knobs' state is set even while the page is hidden; only the drawing is skipped.
    if (!IsVisible() || !IsActive())
        return;
    for (int32_t knob : inKnobs)
        DrawIfShown(mControls[knob]);
}

void CEQDialog::EnableLowBand(bool inOn)
{
    EnableKnobs({kLowFrequency, kLowGain}, inOn);
}

void CEQDialog::EnableMid1Band(bool inOn)
{
    EnableKnobs({kMid1Frequency, kMid1Gain, kMid1Width}, inOn);
}

void CEQDialog::EnableMid2Band(bool inOn)
{
    EnableKnobs({kMid2Frequency, kMid2Gain, kMid2Width}, inOn);
}

void CEQDialog::EnableHighBand(bool inOn)
{
    EnableKnobs({kHighFrequency, kHighGain}, inOn);
}

void CEQDialog::UnbindParameters()
{
    StopListeningToWords(this, {29, 30, 31, 32});
    CDialog::UnbindParameters();
}

}  // namespace UC
