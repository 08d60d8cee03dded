// Page 8, MIXER.
#include "HighLevel/CProgramMixerDialog.h"

#include <string>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramMixerFxDialog.h"
#include "HighLevel/CProgramMixerVCADialog.h"
#include "HighLevel/CProgramMixerVolumeDialog.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/CProgramRightMenuDialog.h"
#include "HighLevel/DspParameterMessages.h"
#include "HighLevel/ProgramPageParts.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/ThreadOwnership.h"

namespace UC {
namespace {

// Builds the mixer page from four child blocks and forwards refreshes to them. Positions,
// navigation rows and mBlocks share one index order, so a block has the same index in all three. A
// press on menu-bar place 7 first asks the current slot's template; if it allows the change,
// ToggleFxRouting stores the new mode, sends it to the DSP and calls Update, through which the
// level and effect blocks read the stored word back.
const Point kBlockPositions[CProgramMixerDialog::kBlockCount] = {{3, 4}, {154, 4}, {154, 115}, {225, 4}};
// Neighbours (left, right, up, down) of the level block, the FX block, the volume block and the menu.
const NavigationRow kNavigation[CProgramMixerDialog::kBlockCount] = {
    {-1, 1, -1, -1},
    {0, 3, -1, 2},
    {0, 3, 1, -1},
    {1, -1, -1, -1},
};

}  // namespace

// mBlocks is initialised from the four pointers, so it must stay declared after them in the class.
CProgramMixerDialog::CProgramMixerDialog()
    : mLevelBlock(new CProgramMixerVCADialog(LeaveEditModeOnSubPageExit, this)),
      mFxBlock(new CProgramMixerFxDialog(LeaveEditModeOnSubPageExit, this)),
      mVolumeBlock(new CProgramMixerVolumeDialog(LeaveEditModeOnSubPageExit, this)),
      mRightMenu(new CProgramRightMenuDialog(LeaveEditModeOnSubPageExit, this)),
      mBlocks{mLevelBlock, mFxBlock, mVolumeBlock, mRightMenu}
{
    SetBounds(Rect{0, 0, kProgramPageWidth, kProgramPageHeight});
    InitNavigation(kBlockCount, 1);
    for (int32_t i = 0; i < kBlockCount; ++i) {
        AddGraphic(kBlockPositions[i], mBlocks[i]);
        SetNavigation(static_cast<int8_t>(i), mBlocks[i], kNavigation[i]);
        mBlocks[i]->SetOwner(this);
        mBlocks[i]->SetOpenOnFocus(true);
    }
}

// The level, effect and volume blocks look up the current slot on each call, so a slot change
// needs this call to show.
void CProgramMixerDialog::Update()
{
    for (CDialog* block : mBlocks)
        block->Update();
}

void CProgramMixerDialog::Initialize()
{
    for (CDialog* block : mBlocks)
        block->Initialize();
}

bool CProgramMixerDialog::HasCustomMenuBarItem(int32_t inPlace)
{
    return inPlace == kRoutingPlace;
}

const char* CProgramMixerDialog::GetMenuBarItemText(int32_t inPlace)
{
    return inPlace == kRoutingPlace ? "Ser/Par" : nullptr;
}

void CProgramMixerDialog::CustomizeMenuBarItem(int32_t inPlace, CLabel* ioLabel)
{
    if (inPlace != kRoutingPlace || ioLabel == nullptr)
        return;
    // Four pixels wider and four to the left; setting the text again realigns it in the new width.
    ioLabel->SetWidth(static_cast<int16_t>(ioLabel->GetBounds().w + 4));
    // With the width up by 4, moving left by 4 keeps the right edge in place: x 100 and width 30
    // become x 96 and width 34, both ending at 130.
    ioLabel->MoveBy(-4, 0);
    const std::string text = ioLabel->GetText();
    ioLabel->SetText(text.c_str());
}

void CProgramMixerDialog::OnMenuBarItemPressed(int32_t inPlace)
{
    if (inPlace != kRoutingPlace)
        return;
    Template* slotTemplate = TemplateManager::GetInstance().GetSlotTemplate(CPresetManager::GetCurrentSlot());
    // A slot without a template is treated like one that forbids editing.
    if (slotTemplate != nullptr && slotTemplate->IsFxRoutingEditable())
        ToggleFxRouting();
    else
        ValueDisplayerDialog::GetInstance()->ShowMessage("Not allowed in this template");
}

// A mode of 1 becomes 0 and any other value becomes 1. The word is stored before Update because
// the blocks read it from the preset.
void CProgramMixerDialog::ToggleFxRouting()
{
    UC_ASSERT_UI_THREAD();
    const int32_t slot = CPresetManager::GetCurrentSlot();
    int16_t* mode = GetProgramWord(slot, kFxMixerModule, kFxModeWord);
    if (mode == nullptr)
        return;
    *mode = static_cast<int16_t>(*mode == 1 ? 0 : 1);
    UI_SendParameterToDsp(slot, kFxMixerModule, kFxModeWord, *mode, false);
    Update();
    RedrawOnPageColour(this);
}

}  // namespace UC
