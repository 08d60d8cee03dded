// The main-volume block of the mixer page.
#include "HighLevel/CProgramMixerVolumeDialog.h"

#include "HighLevel/ProgramPageParts.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramMixerVCADialog.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CProgramBitmapSlider.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"

namespace UC {
namespace {


}  // namespace

// Builds a captioned slider on a background rectangle and, on each Update, binds it to parameter
// 28 of the current slot's mixer module.
CProgramMixerVolumeDialog::CProgramMixerVolumeDialog(SubPageExitCallback inCallback, void* inOwner)
    : mSlider(new CProgramBitmapSlider(kProgramPageGrey)), mOwner(inOwner), mCallback(inCallback)
{
    SetBounds(Rect{0, 0, kWidth, kHeight});
    InitNavigation(1, 0);
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, kProgramPageGrey));
    AddGraphicAt(0, 56, new CLabel("Main Volume", kWidth, 8, kProgramPageDarkGrey, gSeqColorSoft, 1, 0x40, 3));
    AddGraphicAt(25, 4, mSlider);
    // The slider is the only item in the block, so it has no neighbour inside it.
    SetNavigation(0, mSlider, NavigationRow{-1, -1, -1, -1});
}

void CProgramMixerVolumeDialog::Update()
{
    // The slot is looked up on each call, so the slider stays on the earlier slot's parameter
    // until Update runs again.
    mSlider->SetUIParameter(UIParameterManager::GetInstance()->GetUIParameter(
        CPresetManager::GetCurrentSlot(), kFxMixerModule, kOutputLevel));
}

}  // namespace UC
