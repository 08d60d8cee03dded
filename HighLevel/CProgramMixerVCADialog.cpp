// The output-level block of the mixer page.
#include "HighLevel/CProgramMixerVCADialog.h"

#include "HighLevel/ProgramPageParts.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CProgramBitmapSlider.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"

namespace UC {
namespace {

// Lays out four output columns, each with three effect sends, a pan knob and a level slider, and
// connects them to the current slot. The constructor creates the widgets and their navigation
// once; Update binds sends and sliders to the mixer module, then hands over to EnableKnobs and
// BindPanKnobs. Knobs are stored row by row while the mixer's parameters run output by output, so
// Update converts between the two orders.
constexpr int32_t kFirstTypeWord = 7;

struct LabelPlace
{
    const char* text;
    int16_t x, y;
};
const LabelPlace kLabels[] = {
    {"Fx1", 2, 10},    {"Fx2", 2, 27},    {"Fx3", 2, 44},    {"Pan", 22, 64},   {"Pan", 55, 64},
    {"Pan", 88, 64},   {"Pan", 122, 64},  {"L", 19, 83},     {"R", 38, 83},     {"L", 52, 83},
    {"R", 71, 83},     {"L", 85, 83},     {"R", 104, 83},    {"L", 119, 83},    {"R", 138, 83},
    {"OUT 1", 18, 167}, {"OUT 2", 51, 167}, {"OUT 3", 84, 167}, {"OUT 4", 118, 167},
};
const int16_t kColumnX[CProgramMixerVCADialog::kOutputCount] = {23, 56, 89, 123};
const int16_t kRowY[4] = {8, 25, 42, 73};
const int16_t kSliderX[CProgramMixerVCADialog::kOutputCount] = {20, 53, 86, 120};

UIParameter* Parameter(int32_t inSlot, int32_t inModule, int32_t inIndex)
{
    return UIParameterManager::GetInstance()->GetUIParameter(inSlot, inModule, inIndex);
}

}  // namespace

CProgramMixerVCADialog::CProgramMixerVCADialog(SubPageExitCallback inCallback, void* inOwner)
    : mOwner(inOwner), mCallback(inCallback)
{
    SetBounds(Rect{0, 0, kWidth, kHeight});
    InitNavigation(kKnobCount + kOutputCount, 0);
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, kProgramPageGrey));
    for (int16_t y : {14, 31, 48})
        AddGraphicAt(18, y, new CLine(Point{0, 0}, Point{127, 0}, kProgramPageWhite));
    for (int16_t x : {46, 79, 112})
        AddGraphicAt(x, 0, new CLine(Point{0, 0}, Point{0, 176}, gProgramColor));
    for (const LabelPlace& label : kLabels)
        AddGraphicAt(label.x, label.y, new CLabel(label.text, 20, 8, kProgramPageDarkGrey, gSeqColorSoft, 1, 0, 3));
    // Knob 6 is row 1, column 2: its neighbours are 5 and 7 sideways, 2 above and 10 below.
    for (int32_t n = 0; n < kKnobCount; ++n) {
        const int32_t row = n / 4;
        const int32_t column = n % 4;
        mKnobs[n] = new CKnob1(6, kProgramPageBlack, kProgramPageWhite, kProgramPageGrey);
        AddGraphicAt(kColumnX[column], kRowY[row], mKnobs[n]);
        // Down is n + 4 even in the last row, because the sliders take indices 16 to 19 right
        // after the knobs: pan knob 13 leads to slider index 17.
        SetNavigation(static_cast<int8_t>(n), mKnobs[n],
                      NavigationRow{static_cast<int8_t>(column > 0 ? n - 1 : -1),
                                    static_cast<int8_t>(column < 3 ? n + 1 : -1),
                                    static_cast<int8_t>(row > 0 ? n - 4 : -1), static_cast<int8_t>(n + 4)});
    }
    for (int32_t c = 0; c < kOutputCount; ++c) {
        mSliders[c] = new CProgramBitmapSlider(kProgramPageGrey);
        AddGraphicAt(kSliderX[c], 115, mSliders[c]);
        // Slider c = 2 gets index 18, with pan knob 14 above it.
        const int8_t n = static_cast<int8_t>(kKnobCount + c);
        SetNavigation(n, mSliders[c],
                      NavigationRow{static_cast<int8_t>(c > 0 ? n - 1 : -1), static_cast<int8_t>(c < 3 ? n + 1 : -1),
                                    static_cast<int8_t>(n - 4), -1});
    }
}

void CProgramMixerVCADialog::Update()
{
    const int32_t slot = CPresetManager::GetCurrentSlot();
    // Each output has four consecutive parameters, the level first and then the three sends. Row 1
    // of output index 2 is 8 + 8 + 1 = 17 and that output's slider is 7 + 8 = 15; together the
    // outputs cover 7 to 22.
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t c = 0; c < kOutputCount; ++c)
            mKnobs[4 * row + c]->SetUIParameter(Parameter(slot, kFxMixerModule, 8 + 4 * c + row));
    for (int32_t c = 0; c < kOutputCount; ++c)
        mSliders[c]->SetUIParameter(Parameter(slot, kFxMixerModule, 7 + 4 * c));
    // Must run before BindPanKnobs: in the other order it could enable a pan knob again that had
    // been disabled for lack of a parameter.
    EnableKnobs(slot);
    BindPanKnobs(slot);
}

// Pans belong to modules 22 to 25, one for each output, and not to the mixer module that holds the
// sends.
void CProgramMixerVCADialog::BindPanKnobs(int32_t inSlot)
{
    // A pan knob without its parameter is unbound and disabled rather than left on another slot's.
    for (int32_t c = 0; c < kOutputCount; ++c) {
        CKnob1* knob = mKnobs[kFirstPanKnob + c];
        UIParameter* pan = Parameter(inSlot, kFirstOutputModule + c, kPanParameter);
        if (pan != nullptr) {
            knob->SetUIParameter(pan);
        } else {
            knob->UnbindParameter();
            knob->Disable();
        }
    }
}

void CProgramMixerVCADialog::EnableKnobs(int32_t inSlot)
{
    // Serial routing (or no mixer module) disables every knob; the output types then decide the pans.
    const int16_t* mode = GetProgramWord(inSlot, kFxMixerModule, kFxModeWord);
    const bool parallel = mode != nullptr && *mode != 0;
    for (CKnob1* knob : mKnobs) {
        if (parallel)
            knob->Enable();
        else
            knob->Disable();
    }
    // Type 0 enables the pan even under serial routing, and another type disables it even under
    // parallel routing. Without a type word the knob keeps the state set by the loop above.
    for (int32_t c = 0; c < kOutputCount; ++c) {
        const int16_t* type = GetProgramWord(inSlot, kOutputTypesModule, kFirstTypeWord + c);
        if (type == nullptr)
            continue;
        if (*type == 0)
            mKnobs[kFirstPanKnob + c]->Enable();
        else
            mKnobs[kFirstPanKnob + c]->Disable();
    }
}

}  // namespace UC
