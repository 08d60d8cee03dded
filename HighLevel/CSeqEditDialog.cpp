// Pages 19 to 21, the sequencer's SEQ pages.
#include "HighLevel/CSeqEditDialog.h"

#include "HighLevel/CSeqEditLeftDialog.h"
#include "HighLevel/CSeqRightMenu.h"
#include "HighLevel/SeqPageParts.h"
#include "HighLevel/SequencerMgr.h"

namespace UC {

namespace {

// Puts one SEQ page together from the right-hand menu and the step editor of a fixed sequence, and
// passes refreshes and initialisation on to both. Page events and menu-bar presses arrive here. A
// press on STEPS only toggles the half in the sequencer; the layout of the editor changes in the
// half event or in Update, which reads the half back from the sequencer.
constexpr int16_t kStepEditorX = 4;
constexpr int16_t kStepEditorY = 5;
// Every arrow goes from the menu to the editor and back.
constexpr NavigationRow kNavigation[] = {{1, 1, 1, 1}, {0, 0, 0, 0}};

}  // namespace

CSeqEditDialog::CSeqEditDialog(int32_t inSequence)
    : mRightMenu(new CSeqRightMenu(1)), mStepEditor(new CSeqEditLeftDialog(inSequence)),
      mSequence(static_cast<uint32_t>(inSequence))
{
    SetBounds(Rect{0, 0, kWidth, kHeight});
    InitNavigation(2, 1);
    PlaceSeqPagePart(this, mStepEditor, kStepEditorX, kStepEditorY);
    PlaceSeqPagePart(this, mRightMenu, kSeqRightMenuX, kSeqRightMenuY);
    SetNavigation(0, mRightMenu, kNavigation[0]);
    SetNavigation(1, mStepEditor, kNavigation[1]);
}

void CSeqEditDialog::Update()
{
    // The selection comes before the two updates because the editor reads the sequencer's state in
    // its own Update. While the sequencer is locked its selection stays as it is, but both parts
    // are still refreshed.
    if (SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance(); sequencer != nullptr && !sequencer->IsLocked())
        sequencer->SelectSequence(static_cast<int>(mSequence));
    mRightMenu->Update();
    mStepEditor->Update();
}

void CSeqEditDialog::Initialize()
{
    mRightMenu->Initialize();
    mStepEditor->Initialize();
}

void CSeqEditDialog::OnPageEvent(int32_t inCode, int32_t inA, int32_t inB)
{
    (void)inB;
    switch (inCode) {
    case SequencerMgr::kPageEventSeqHalf:
        // Reduces any non-zero argument to 1, since SetShownHalf ignores values other than 0 and
        // 1.
        mStepEditor->SetShownHalf(inA != 0 ? 1 : 0);
        Draw();
        break;
    case SequencerMgr::kPageEventSeqState:
        Update();
        Draw();
        break;
    case SequencerMgr::kPageEventSeqShowCurrent:
        ToggleConnectionPopup();
        break;
    default:
        break;
    }
}

bool CSeqEditDialog::HasCustomMenuBarItem(int32_t inPlace)
{
    return inPlace == kStepsPlace;
}

const char* CSeqEditDialog::GetMenuBarItemText(int32_t inPlace)
{
    // Places without a text of their own give null, in step with HasCustomMenuBarItem.
    return inPlace == kStepsPlace ? "STEPS" : nullptr;
}

bool CSeqEditDialog::IsMenuBarItemEnabled(int32_t inPlace)
{
    (void)inPlace;
    return true;
}

void CSeqEditDialog::OnMenuBarItemPressed(int32_t inPlace)
{
    if (inPlace != kStepsPlace)
        return;
    if (SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance())
        sequencer->ToggleHalf();
}

void CSeqEditDialog::ToggleConnectionPopup()
{
    mStepEditor->ToggleConnectionPopup();
}

}  // namespace UC
