// The effect block of the mixer page.
#include "HighLevel/CProgramMixerFxDialog.h"

#include "HighLevel/ProgramPageParts.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramMixerVCADialog.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"

namespace UC {
namespace {

// Shows how the effects are routed and ties the send mode and three level knobs to the current
// slot's mixer parameters. The constructor creates the widgets once, with provisional texts.
// Update rebinds them and then calls ShowRouting, which reads the mode word and derives the title,
// the captions and the enabled state from it. The block keeps no copy of the mode, so a change of
// routing shows only after another Update.
const int16_t kColumnX[3] = {6, 28, 51};
const int16_t kKnobX[3] = {5, 27, 50};

CLabel* NewLabel(const char* inText, uint32_t inFont, uint32_t inFlags)
{
    return new CLabel(inText, CProgramMixerFxDialog::kWidth, 8, kProgramPageDarkGrey, kProgramPageWhite, inFont, inFlags, 3);
}

}  // namespace

CProgramMixerFxDialog::CProgramMixerFxDialog(SubPageExitCallback inCallback, void* inOwner)
    : mOwner(inOwner), mCallback(inCallback)
{
    SetBounds(Rect{0, 0, kWidth, kHeight});
    InitNavigation(4, 0);
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, kProgramPageGrey));
    for (int16_t x : {22, 45})
        AddGraphicAt(x, 57, new CLine(Point{0, 0}, Point{0, 49}, gProgramColor));
    const char* const effects[3] = {"Fx1", "Fx2", "Fx3"};
    for (int32_t m = 0; m < 3; ++m)
        AddGraphicAt(kColumnX[m], 97, NewLabel(effects[m], 1, 0));
    mRoutingTitle = NewLabel("Parallel", 2, 0x40);
    AddGraphicAt(0, 8, mRoutingTitle);
    AddGraphicAt(0, 18, NewLabel("MODE", 1, 0x40));
    mPrePostLabel = NewLabel("Pre/Post", 1, 0x40);
    AddGraphicAt(0, 35, mPrePostLabel);
    for (int32_t m = 0; m < 3; ++m) {
        mLevelCaptions[m] = NewLabel("D/W", 1, 0);
        AddGraphicAt(kColumnX[m], 64, mLevelCaptions[m]);
    }
    mSendModeValue = new CLabelController("", 58, 11, kProgramPageBlack, kProgramPageWhite, 1, 0xC2, 3);
    AddGraphicAt(5, 45, mSendModeValue);
    // Index 0 is the send mode value. Down from it leads to index 2, the middle knob, and up from
    // each knob leads back to 0.
    SetNavigation(0, mSendModeValue, NavigationRow{-1, -1, -1, 2});
    for (int32_t m = 0; m < 3; ++m) {
        mLevelKnobs[m] = new CKnob1(6, kProgramPageBlack, kProgramPageWhite, kProgramPageGrey);
        AddGraphicAt(kKnobX[m], 73, mLevelKnobs[m]);
        const int8_t n = static_cast<int8_t>(m + 1);
        // For m = 0 the index is 1, with nothing on the left and 2 on the right; for m = 2 it is
        // 3, with 2 on the left and nothing on the right.
        SetNavigation(n, mLevelKnobs[m],
                      NavigationRow{static_cast<int8_t>(m > 0 ? n - 1 : -1), static_cast<int8_t>(m < 2 ? n + 1 : -1),
                                    0, -1});
    }
}

void CProgramMixerFxDialog::Update()
{
    const int32_t slot = CPresetManager::GetCurrentSlot();
    UIParameterManager* manager = UIParameterManager::GetInstance();
    for (int32_t m = 0; m < 3; ++m)
        mLevelKnobs[m]->SetUIParameter(manager->GetUIParameter(slot, kFxMixerModule, kFirstLevel + m));
    mSendModeValue->SetUIParameter(manager->GetUIParameter(slot, kFxMixerModule, kSendMode));
    // Runs after the binding, so the enabled state it gives the send mode value is the last one
    // applied.
    ShowRouting(slot);
}

void CProgramMixerFxDialog::ShowRouting(int32_t inSlot)
{
    const int16_t* mode = GetProgramWord(inSlot, kFxMixerModule, kFxModeWord);
    // A mode word that cannot be fetched counts as serial.
    const bool parallel = mode != nullptr && *mode == 1;
    mRoutingTitle->SetText(parallel ? "Parallel" : "Serial");
    // The casts give the braced list a single element type, without which the range loop could not
    // deduce one.
    for (CGraphic* graphic : {static_cast<CGraphic*>(mPrePostLabel), static_cast<CGraphic*>(mSendModeValue)}) {
        if (parallel)
            graphic->Enable();
        else
            graphic->Disable();
    }
    for (CLabel* caption : mLevelCaptions)
        caption->SetText(parallel ? "Ret" : "D/W");
}

}  // namespace UC
