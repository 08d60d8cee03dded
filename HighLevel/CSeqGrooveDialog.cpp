// Page 23, the sequencer's GROOVE page.
#include "HighLevel/CSeqGrooveDialog.h"

#include "HighLevel/CSeqBankPreview.h"
#include "HighLevel/CSeqLoop.h"
#include "HighLevel/CSeqPatternPreview.h"
#include "HighLevel/CSeqRightMenu.h"
#include "HighLevel/SeqPageParts.h"
#include "HighLevel/SequencerMgr.h"

namespace UC {

namespace {

// Puts the GROOVE page together from four dialogs: bank overview, pattern overview, loop panel and
// right-hand menu. Update first selects pattern mode in the sequencer and then refreshes each
// part, and a state event runs the same refresh before drawing the content. Bank steps from the
// menu bar go through helpers shared with other sequencer code.
constexpr int16_t kPartX = 6;
constexpr int32_t kLastOwnPlace = 5;
// Index of the right-hand menu in the constructor's parts array and in kNavigation; the three have
// to change together.
constexpr int8_t kMenuEntry = 3;

// Down and up through the left column, right to the menu, left from the menu to the bank overview.
constexpr NavigationRow kNavigation[] = {{-1, 3, -1, 1}, {-1, 3, 0, 2}, {-1, 3, 1, -1}, {0, -1, -1, -1}};

}  // namespace

CSeqGrooveDialog::CSeqGrooveDialog()
    : mRightMenu(new CSeqRightMenu(0)), mBankPreview(new CSeqBankPreview()),
      mPatternPreview(new CSeqPatternPreview()), mLoop(new CSeqLoop())
{
    SetBounds(Rect{0, 0, kWidth, kHeight});
    InitNavigation(4, 0);
    PlaceSeqPagePart(this, mBankPreview, kPartX, 5);
    PlaceSeqPagePart(this, mPatternPreview, kPartX, 45);
    PlaceSeqPagePart(this, mLoop, kPartX, 85);
    PlaceSeqPagePart(this, mRightMenu, kSeqRightMenuX, kSeqRightMenuY);
    // The order matches the rows of kNavigation: the left column from top to bottom, then the
    // menu.
    CDialog* const parts[4] = {mBankPreview, mPatternPreview, mLoop, mRightMenu};
    for (int8_t n = 0; n < 4; ++n)
        SetNavigation(n, parts[n], kNavigation[n]);
    mRememberedFocus = kMenuEntry;
}

void CSeqGrooveDialog::Update()
{
    // Pattern mode is selected before the parts update, so that they read the sequencer in that
    // mode. With no current sequencer the parts are still updated.
    if (SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance())
        sequencer->SelectSequence(SequencerMgr::kPatternMode);
    mRightMenu->Update();
    mBankPreview->Update();
    mPatternPreview->Update();
    mLoop->Update();
}

void CSeqGrooveDialog::Initialize()
{
    mRightMenu->Initialize();
    mBankPreview->Initialize();
    mPatternPreview->Initialize();
    mLoop->Initialize();
}

void CSeqGrooveDialog::OnPageEvent(int32_t inCode, int32_t inA, int32_t inB)
{
    (void)inA;
    (void)inB;
    if (inCode != SequencerMgr::kPageEventSeqState)
        return;
    Update();
    DrawContent();
}

bool CSeqGrooveDialog::HasCustomMenuBarItem(int32_t inPlace)
{
    // Places 6 and above belong to this page; place 5 is the last one it leaves alone.
    return inPlace > kLastOwnPlace;
}

const char* CSeqGrooveDialog::GetMenuBarItemText(int32_t inPlace)
{
    return GetSeqBankPlaceText(inPlace);
}

bool CSeqGrooveDialog::IsMenuBarItemEnabled(int32_t inPlace)
{
    (void)inPlace;
    return true;
}

void CSeqGrooveDialog::OnMenuBarItemPressed(int32_t inPlace)
{
    StepSeqBank(inPlace);
}

}  // namespace UC
