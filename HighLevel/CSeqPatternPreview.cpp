// The GROOVE page's pattern overview.
#include "HighLevel/CSeqPatternPreview.h"

#include <cstdio>

#include "HighLevel/SequenceManager.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CShapes.h"

namespace UC {

namespace {

// Supplies the pattern-specific half of a 16-box overview. The table kPatternDesign gives the base
// class the texts, places, navigation and the getters for the shown and pending pattern, and the
// overrides below are what the base calls while it refreshes or passes on a parameter change. They
// share mShownBank, which decides whose patterns HasContent asks about, so ReadState has to set it
// before the base colours the boxes.
constexpr int32_t kBankParameter = 1;
// Off the overview: nothing is framed until the first refresh.
constexpr int16_t kOffOverview = 3071;

void PatternNumber(int32_t inBox, char* outText, size_t inSize)
{
    // Boxes count from 0 and texts from 1: box 15 becomes "16", which with its terminator just
    // fills the base's 3-byte buffer.
    std::snprintf(outText, inSize, "%d", static_cast<int>(inBox + 1));
}

Point PatternBoxPlace(int32_t inBox)
{
    return Point{static_cast<int16_t>(12 + 12 * inBox), 17};
}

Point PatternCursorPlace(int32_t inBox)
{
    return Point{static_cast<int16_t>(11 + 12 * inBox), 16};
}

// One row; up and down pass to the page.
NavigationRow PatternNavigation(int8_t inBox)
{
    // The row does not wrap: box 0 gets -1 on its left from the subtraction, box 15 gets -1 on its
    // right from the test.
    return NavigationRow{static_cast<int8_t>(inBox - 1), static_cast<int8_t>(inBox < 15 ? inBox + 1 : -1), -1, -1};
}

const SeqPreviewDesign kPatternDesign = {
    "PATTERN",
    PatternNumber,
    PatternBoxPlace,
    PatternCursorPlace,
    PatternNavigation,
    0,
    [](const SequencerMgr& inSequencer) { return inSequencer.GetShownPattern(); },
    [](const SequencerMgr& inSequencer) { return inSequencer.GetPendingPattern(); },
    {0, 1, 2},
    3,
};

}  // namespace

CSeqPatternPreview::CSeqPatternPreview() : CSeqPreview(kPatternDesign) {}

void CSeqPatternPreview::Initialize()
{
    // 255 lies outside the 16 boxes, so the base's range tests skip the cursor box until ReadState
    // sets a real one.
    mCursor = kNoCursor;
    mShownBank = 0;
    const Point place = PatternCursorPlace(0);
    mCursorFrame->SetPosition(
        Point{static_cast<int16_t>(mBounds.x + place.x + kOffOverview), static_cast<int16_t>(mBounds.y + place.y)});
}

bool CSeqPatternPreview::HasContent(int32_t inBox)
{
    return !SequenceManager::GetInstance()->IsPatternEmpty(mShownBank, inBox);
}

void CSeqPatternPreview::ReadState(SequencerMgr& inSequencer)
{
    mShownBank = static_cast<uint8_t>(inSequencer.GetCurrentBank());
    mCursor = static_cast<uint8_t>(inSequencer.GetCurrentPattern());
    PlaceCursor(mCursor);
    const int32_t shown = inSequencer.GetShownPattern();
    const int32_t pending = inSequencer.GetPendingPattern();
    // -1 means that no pattern waits. With pattern 2 shown and 5 pending, box 2 is remembered so
    // that its fill can be restored when the change happens.
    if (pending != -1 && pending != shown) {
        mRemembered = static_cast<uint8_t>(shown);
        StartWaiting();
        return;
    }
    mSteady = 1;
    mRemembered = 0;
}

bool CSeqPatternPreview::OnOwnParameter(UIParameter* inParameter, int16_t inValue)
{
    if (inParameter->GetParameterId() != kBankParameter)
        return false;
    if (inValue != mShownBank) {
        mShownBank = static_cast<uint8_t>(inValue);
        for (int32_t i = 0; i < kBoxCount; ++i)
            SetContentColours(i);
    }
    // Comes after the loop, which would otherwise paint over the red of the cursor box.
    MarkRed(mCursor);
    return true;
}

}  // namespace UC
