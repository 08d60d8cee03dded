// The GROOVE page's bank overview.
#include "HighLevel/CSeqBankPreview.h"

#include <cstdio>

#include "HighLevel/SeqPageParts.h"
#include "HighLevel/SequenceManager.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"

namespace UC {

namespace {

// Fills in the shared preview base class for banks. A constant design table hands it the box
// letters, the box and cursor places, the navigation and the two sequencer getters, while the
// overrides tell it which banks hold content and where the cursor belongs. ReadState turns the
// sequencer's shown and pending bank into either a waiting or a settled display.
constexpr int32_t kRowLength = 8;

void BankLetter(int32_t inBox, char* outText, size_t inSize)
{
    std::snprintf(outText, inSize, "%c", static_cast<char>('A' + inBox));
}

Point BankBoxPlace(int32_t inBox)
{
    // Box 9, for example, lies in the second row at x = 60 + 12 * 1 = 72 and y = 20.
    return Point{static_cast<int16_t>(60 + 12 * (inBox % kRowLength)), static_cast<int16_t>(inBox < kRowLength ? 6 : 20)};
}

Point BankCursorPlace(int32_t inBox)
{
    // One pixel left of and above the box, so box 9 gives 71, 19; a change to the box grid has to
    // be made here too.
    return Point{static_cast<int16_t>(59 + 12 * (inBox % kRowLength)), static_cast<int16_t>(inBox < kRowLength ? 5 : 19)};
}

// Two rows of eight: right and left along the row and across it, down from the first row, up from
// the second.
NavigationRow BankNavigation(int8_t inBox)
{
    const bool first = inBox < kRowLength;
    // The order is left, right, up, down, and -1 means no neighbour. Box 0 gets its -1 from the
    // subtraction, but box 15 needs the explicit test because there is no box 16.
    return NavigationRow{static_cast<int8_t>(inBox - 1), static_cast<int8_t>(inBox < 15 ? inBox + 1 : -1),
                         static_cast<int8_t>(first ? -1 : inBox - kRowLength),
                         static_cast<int8_t>(first ? inBox + kRowLength : -1)};
}

const SeqPreviewDesign kBankDesign = {
    "BANK",
    BankLetter,
    BankBoxPlace,
    BankCursorPlace,
    BankNavigation,
    1,
    [](const SequencerMgr& inSequencer) { return inSequencer.GetShownBank(); },
    [](const SequencerMgr& inSequencer) { return inSequencer.GetPendingBank(); },
    {1, 2, 0},
    2,
};

}  // namespace

CSeqBankPreview::CSeqBankPreview() : CSeqPreview(kBankDesign)
{
    AddGraphicAt(160, 6, new CLabel("Factory", 30, 10, kSeqPageBlack, kSeqPageBlack, 1, 0x20, 3));
    AddGraphicAt(160, 20, new CLabel("User", 30, 10, kSeqPageBlack, kSeqPageBlack, 1, 0x20, 3));
}

void CSeqBankPreview::Initialize()
{
    mCursor = 0;
    PlaceCursor(0);
    for (int32_t i = 0; i < kBoxCount; ++i)
        SetContentColours(i);
}

bool CSeqBankPreview::HasContent(int32_t inBox)
{
    return !SequenceManager::GetInstance()->IsBankEmpty(inBox);
}

void CSeqBankPreview::ReadState(SequencerMgr& inSequencer)
{
    const int32_t shown = inSequencer.GetShownBank();
    const int32_t pending = inSequencer.GetPendingBank();
    // A pending bank equal to the shown one counts as settled. With bank 2 shown and 5 pending,
    // the cursor goes to 5 and 2 is remembered.
    if (pending != -1 && pending != shown) {
        mCursor = static_cast<uint8_t>(pending);
        mRemembered = static_cast<uint8_t>(shown);
        PlaceCursor(mCursor);
        StartWaiting();
        return;
    }
    mSteady = 1;
    mRemembered = 0;
    mCursor = static_cast<uint8_t>(shown);
    PlaceCursor(mCursor);
}

void CSeqBankPreview::BeforeSelection()
{
    // The frame's saved background is of this page only while it is shown.
    if (IsActive())
        GetFocusFrame().RestoreBackground();
}

}  // namespace UC
