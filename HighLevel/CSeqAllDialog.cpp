// Page 18, the sequencer's ALL page.
#include "HighLevel/CSeqAllDialog.h"

#include "HighLevel/CSeqAll32Steps.h"
#include "HighLevel/CSeqRightMenu.h"
#include "HighLevel/ProgramPageParts.h"
#include "HighLevel/SeqPageParts.h"
#include "HighLevel/SequencerMgr.h"

namespace UC {

namespace {

constexpr int16_t kBlockX = 6;
// The tops are 59 apart and a block is 57 high, which leaves a gap of 2 between neighbours.
constexpr int16_t kBlockY[CSeqAllDialog::kBlockCount] = {5, 64, 123};
constexpr int32_t kLastOwnPlace = 5;

// Right goes to the menu and left to the first block from anywhere; up and down cycle.
constexpr NavigationRow kNavigation[] = {{1, 0, 3, 1}, {1, 0, 0, 2}, {1, 0, 1, 3}, {1, 0, 2, 0}};

}  // namespace

// Navigation item 0 is the menu and items 1 to 3 are the blocks, so sequence s is always item 1 +
// s. GetChild uses the same numbering.
CSeqAllDialog::CSeqAllDialog() : mRightMenu(new CSeqRightMenu(0))
{
    SetBounds(Rect{0, 0, kWidth, kHeight});
    InitNavigation(1 + kBlockCount, 1);
    PlaceSeqPagePart(this, mRightMenu, kSeqRightMenuX, kSeqRightMenuY);
    SetNavigation(0, mRightMenu, kNavigation[0]);
    for (int32_t s = 0; s < kBlockCount; ++s) {
        // The page passes itself as the owner, so EXIT in a block calls LeaveEditModeOnSubPageExit
        // with this page.
        mBlocks[s] = new CSeqAll32Steps(s, LeaveEditModeOnSubPageExit, this);
        PlaceSeqPagePart(this, mBlocks[s], kBlockX, kBlockY[s]);
        SetNavigation(static_cast<int8_t>(1 + s), mBlocks[s], kNavigation[1 + s]);
    }
}

CDialog* CSeqAllDialog::GetChild(int32_t inIndex) const
{
    if (inIndex == 0)
        return mRightMenu;
    // Index 1 yields mBlocks[0] and index 3 yields mBlocks[2]; a negative index or one above 3
    // gives null rather than reading outside the array.
    return inIndex >= 1 && inIndex <= kBlockCount ? mBlocks[inIndex - 1] : nullptr;
}

void CSeqAllDialog::Update()
{
    mRightMenu->Update();
    for (CSeqAll32Steps* block : mBlocks)
        block->Update();
}

void CSeqAllDialog::Initialize()
{
    mRightMenu->Initialize();
    for (CSeqAll32Steps* block : mBlocks)
        block->Initialize();
}

void CSeqAllDialog::OnPageEvent(int32_t inCode, int32_t inA, int32_t inB)
{
    (void)inA;
    (void)inB;
    // Other page events are ignored. For a sequencer state event the parts are rebound before
    // drawing, so that the picture shows the current slot's values.
    if (inCode != SequencerMgr::kPageEventSeqState)
        return;
    Update();
    Draw();
}

bool CSeqAllDialog::HasCustomMenuBarItem(int32_t inPlace)
{
    // Places up to 5 are declined here; from 6 on, the text and the press go to the shared bank
    // functions.
    return inPlace > kLastOwnPlace;
}

const char* CSeqAllDialog::GetMenuBarItemText(int32_t inPlace)
{
    return GetSeqBankPlaceText(inPlace);
}

bool CSeqAllDialog::IsMenuBarItemEnabled(int32_t inPlace)
{
    (void)inPlace;
    return true;
}

void CSeqAllDialog::OnMenuBarItemPressed(int32_t inPlace)
{
    StepSeqBank(inPlace);
}

}  // namespace UC
