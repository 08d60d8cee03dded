// The shared design of the GROOVE page's overviews.
#include "HighLevel/CSeqPreview.h"

#include "HighLevel/SeqPageParts.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/UIHeartBeatManager.h"

namespace UC {

namespace {

// Runs a row of 16 boxes for any design that tells it texts, places, parameters and how to read
// the sequencer. Update reads the sequencer's state, colours every box and moves the listeners to
// the current slot's parameters; Enter only sets the selected parameter, and OnParameterChanged
// then moves cursor and colours. While a change waits for the running sequence, mSteady is 0,
// mRemembered holds the box that still plays and the heartbeat blinks the box at mCursor. The
// signal parameter ends that wait.
constexpr int32_t kSignalParameter = 2;
constexpr int kWaitForSequence = 2;
constexpr Colour kPale = 0x7F9C;

}  // namespace

CSeqPreview::CSeqPreview(const SeqPreviewDesign& inDesign) : mDesign(inDesign)
{
    SetBounds(Rect{0, 0, kWidth, kHeight});
    InitNavigation(kBoxCount, 0);
    mBackground = new CRectangle(Rect{0, 0, kWidth, kHeight}, gSeqColor, kPale, 0x83);
    mBackground->SetRaised();
    AddGraphicAt(0, 0, mBackground);
    mTitle = new CLabel(inDesign.title, 30, 10, kSeqPageBlack, kSeqPageBlack, 1, 0x20, 3);
    AddGraphicAt(5, 3, mTitle);
    for (int32_t i = 0; i < kBoxCount; ++i) {
        inDesign.boxText(i, mBoxTexts[i], sizeof mBoxTexts[i]);
        mBoxes[i] = new CBox(mBoxTexts[i], 1);
        const Point place = inDesign.boxPlace(i);
        AddGraphicAt(place.x, place.y, mBoxes[i]);
        SetNavigation(static_cast<int8_t>(i), mBoxes[i], inDesign.navigation(static_cast<int8_t>(i)));
    }
    const Point cursor = inDesign.cursorPlace(0);
    mCursorFrame = new CBoxCadre(Point{0, 0});
    AddGraphicAt(cursor.x, cursor.y, mCursorFrame);
}

CSeqPreview::~CSeqPreview()
{
    for (int32_t n = 0; n < mDesign.listenedCount; ++n)
        ListenInstead(&mHandles[n], nullptr, this);
    // The manager would otherwise keep a pointer to a destroyed overview if it goes away during a
    // wait.
    UIHeartBeatManager::GetInstance()->RemoveListener(this);
}

void CSeqPreview::PlaceCursor(int32_t inBox)
{
    const Point place = mDesign.cursorPlace(inBox);
    mCursorFrame->SetPosition(Point{static_cast<int16_t>(mBounds.x + place.x), static_cast<int16_t>(mBounds.y + place.y)});
}

void CSeqPreview::SetContentColours(int32_t inBox)
{
    const bool content = HasContent(inBox);
    mBoxes[inBox]->mFillColour = content ? kWhite : kEmptyFill;
    mBoxes[inBox]->mFrameColour = content ? kFrame : kEmptyFrame;
}

void CSeqPreview::RestoreFill(int32_t inBox)
{
    // The cursor can be kNoCursor (255), which must not index the boxes. Only the fill is
    // restored; the frame colour stays as it was.
    if (inBox < 0 || inBox >= kBoxCount)
        return;
    mBoxes[inBox]->mFillColour = HasContent(inBox) ? kWhite : kEmptyFill;
}

void CSeqPreview::MarkRed(int32_t inBox)
{
    if (inBox < 0 || inBox >= kBoxCount)
        return;
    mBoxes[inBox]->mFillColour = kRed;
    mBoxes[inBox]->mFrameColour = kFrame;
}

void CSeqPreview::StartWaiting()
{
    // The blink counter is not reset here: the signal and UnbindParameters set it back to 0.
    mSteady = 0;
    UIHeartBeatManager::GetInstance()->AddListener(this);
}

void CSeqPreview::RedrawIfShown()
{
    DrawSeqPartIfShown(this);
}

void CSeqPreview::Update()
{
    SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance();
    if (sequencer == nullptr)
        return;
    // Must come before the colouring, because HasContent may depend on what ReadState stores, such
    // as the bank.
    ReadState(*sequencer);
    const int32_t shown = mDesign.shownItem(*sequencer);
    const int32_t pending = mDesign.pendingItem(*sequencer);
    for (int32_t i = 0; i < kBoxCount; ++i) {
        // The playing and the waiting box both start red; a pending value of -1 matches no box.
        if (i == shown || i == pending)
            MarkRed(i);
        else
            SetContentColours(i);
    }
    // Another slot's parameters stop reaching the overview once it shows this slot.
    for (int32_t n = 0; n < mDesign.listenedCount; ++n)
        ListenInstead(&mHandles[n], SeqSlotParameter(SequencerMgr::kSelectionModuleId, mDesign.listened[n]), this);
}

bool CSeqPreview::HandleEvent(int32_t inControlId, int32_t inValue)
{
    // A release (value 0) and a focus outside the boxes go to the base dialog.
    const bool enter = (inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush) && inValue != 0;
    if (!enter || mFocus < 0 || mFocus >= kBoxCount)
        return CDialog::HandleEvent(inControlId, inValue);
    if (UIParameter* selected = SeqSlotParameter(SequencerMgr::kSelectionModuleId, mDesign.selectedParameter)) {
        selected->SetValue(mFocus, 0, 1, false);
        selected->Refresh(false, 0);
    }
    return true;
}

void CSeqPreview::UnbindParameters()
{
    for (int32_t n = 0; n < mDesign.listenedCount; ++n)
        ListenInstead(&mHandles[n], nullptr, this);
    UIHeartBeatManager::GetInstance()->RemoveListener(this);
    mBlinkCounter = 0;
    CDialog::UnbindParameters();
}

void CSeqPreview::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    OnParameterChanged(inParameter, inValue);
}

void CSeqPreview::ParameterDestroyed(UIParameter* inParameter)
{
    // Goes through all three handles, not just listenedCount, since the unused ones are null.
    for (UIParameter*& handle : mHandles)
        ForgetParameter(&handle, inParameter);
}

void CSeqPreview::OnParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    const int32_t index = inParameter != nullptr ? inParameter->GetParameterId() : -1;
    if (index == mDesign.selectedParameter) {
        BeforeSelection();
        const uint8_t old = mCursor;
        SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance();
        if (sequencer != nullptr && sequencer->IsPlaying() && sequencer->GetPatternChangeMode() == kWaitForSequence) {
            // Example: box 3 plays and 7 is chosen. Box 3 stays red and is remembered, and the
            // wait starts. If 9 is chosen before the signal, mSteady is already 0, so box 7 just
            // gets its content fill back and 3 stays remembered.
            if (mSteady != 0) {
                MarkRed(old);
                mRemembered = old;
                StartWaiting();
            } else {
                RestoreFill(old);
            }
            // The new box is not marked red here; the heartbeat colours whichever box mCursor
            // names.
            mCursor = static_cast<uint8_t>(inValue);
            PlaceCursor(mCursor);
        } else {
            RestoreFill(old);
            mCursor = static_cast<uint8_t>(inValue);
            MarkRed(mCursor);
            PlaceCursor(mCursor);
        }
    } else if (index == kSignalParameter) {
        UIHeartBeatManager::GetInstance()->RemoveListener(this);
        mSteady = 1;
        mBlinkCounter = 0;
        // Restoring first matters when the remembered box is also the cursor, as after choosing
        // the playing item again: it then ends red.
        RestoreFill(mRemembered);
        MarkRed(mCursor);
    } else {
        OnOwnParameter(inParameter, inValue);
    }
    RedrawIfShown();
}

void CSeqPreview::OnUIHeartBeat()
{
    if (mCursor < kBoxCount) {
        // Only phases 0 and 4 change the fill, so the box is red for phases 0 to 3 and white from
        // 4 until the count wraps. A counter starting at 0 makes the first beat red.
        const int32_t phase = mBlinkCounter % SequencerMgr::kBlinkPeriod;
        if (phase == kBlinkRed)
            mBoxes[mCursor]->mFillColour = kRed;
        else if (phase == kBlinkWhite)
            mBoxes[mCursor]->mFillColour = kWhite;
        DrawSeqPartIfShown(mBoxes[mCursor]);
    }
    ++mBlinkCounter;
}

}  // namespace UC
