// The base of every page, popup and panel: owns its children, draws them and moves a focus among them.
#include "LowLevel/CDialog.h"

#include "LowLevel/PanelControls.h"
#include "LowLevel/ReportAssert.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "LowLevel/Plan/PlanManager.h"

namespace UC {

namespace {

// Keeps two structures over the same graphics: a linked list of children, which gives ownership
// and drawing order, and navigation tables, which give the focus order. InitNavigation must build
// the tables before SetNavigation fills them, and until then focus calls do nothing. A turn of the
// encoder goes from HandleEvent through EncoderTurn and Navigate, which asks GetNeighbour for a
// candidate and gives it to SetFocus; a move that finds no target goes to the owner. Enter goes to
// SelectGraphic, which starts editing and binds the main encoder to the focused parameter. The
// index mCount stands for the dialog itself.
bool RectsMeet(const Rect& inRect, const Rect& inBounds)
{
    return inRect.x + inRect.w >= inBounds.x && inRect.y + inRect.h >= inBounds.y &&
           inBounds.x + inBounds.w >= inRect.x && inBounds.y + inBounds.h >= inRect.y;
}

}  // namespace

CDialog::CDialog() = default;

// The next pointer is read before the delete, since it lives in the child. Only graphics still in
// the list are deleted.
CDialog::~CDialog()
{
    CGraphic* child = mFirstChild;
    while (child != nullptr) {
        CGraphic* next = child->mNext;
        delete child;
        child = next;
    }
}

// The offset counts from the dialog's corner: in a dialog at (10, 20), an offset of (5, 5) places
// the graphic at (15, 25). The list runs through the graphic's own mNext, so a graphic can be in
// one list at a time. Appending it last also draws it last, over its earlier siblings.
void CDialog::AddGraphic(const Point& inOffset, CGraphic* inGraphic)
{
    inGraphic->SetPosition(Point{static_cast<int16_t>(mBounds.x + inOffset.x),
                                 static_cast<int16_t>(mBounds.y + inOffset.y)});
    inGraphic->mNext = nullptr;
    if (mLastChild == nullptr) {
        mFirstChild = inGraphic;
    } else {
        mLastChild->mNext = inGraphic;
    }
    mLastChild = inGraphic;
    ++mChildCount;
    inGraphic->mParent = this;
}

void CDialog::AddGraphicAt(int16_t inX, int16_t inY, CGraphic* inGraphic)
{
    AddGraphic(Point{inX, inY}, inGraphic);
}

// Unlinks without deleting, so the caller must own the graphic from here on. The navigation tables
// keep their entries, and a graphic that is not in the list changes nothing.
void CDialog::RemoveGraphic(CGraphic* inGraphic)
{
    CGraphic* previous = nullptr;
    for (CGraphic* child = mFirstChild; child != nullptr; previous = child, child = child->mNext) {
        if (child != inGraphic) {
            continue;
        }
        if (previous == nullptr) {
            mFirstChild = child->mNext;
        } else {
            previous->mNext = child->mNext;
        }
        if (mLastChild == child) {
            mLastChild = previous;
        }
        child->mNext = nullptr;
        child->mParent = nullptr;
        --mChildCount;
        return;
    }
}

// Taking the head each time ends the loop with an empty list; the graphics themselves live on.
void CDialog::DetachAllGraphics()
{
    while (mFirstChild != nullptr) {
        RemoveGraphic(mFirstChild);
    }
}

void CDialog::SetHilite(CHilitePopup* inHilitePopup)
{
    NaviguableGraphic::SetHilite(inHilitePopup);
    if (mOpenOnFocus) {
        OpenPage(kPlanNoDraw);
    }
}

void CDialog::ClearHilite()
{
    NaviguableGraphic::ClearHilite();
    if (mOpenOnFocus) {
        ClosePage();
    }
}

void CDialog::SetActive(bool inActive)
{
    NaviguableGraphic::SetActive(inActive);
    for (CGraphic* child = mFirstChild; child != nullptr; child = child->mNext) {
        child->SetActive(inActive);
    }
}

void CDialog::Enable()
{
    for (CGraphic* child = mFirstChild; child != nullptr; child = child->mNext) {
        child->Enable();
    }
    NaviguableGraphic::Enable();
}

void CDialog::Disable()
{
    for (CGraphic* child = mFirstChild; child != nullptr; child = child->mNext) {
        child->Disable();
    }
    NaviguableGraphic::Disable();
}

// The focus is dropped first so that the frame puts back what it covered before the content is
// repainted; restored afterwards, it would lay old pixels over new ones. Setting the focus again
// draws the frame on the fresh content.
void CDialog::Draw()
{
    const int8_t focus = mFocus;
    SetFocus(kNoFocus, true);
    NaviguableGraphic::Draw();
    SetFocus(focus, false);
}

// Turned into a shift so that the children keep their offsets: a dialog going from x 10 to x 30
// moves each child by 20.
void CDialog::SetPosition(Point inPosition)
{
    const int16_t dx = static_cast<int16_t>(inPosition.x - mBounds.x);
    const int16_t dy = static_cast<int16_t>(inPosition.y - mBounds.y);
    MoveBy(dx, dy);
}

void CDialog::MoveBy(int16_t inDx, int16_t inDy)
{
    NaviguableGraphic::MoveBy(inDx, inDy);
    for (CGraphic* child = mFirstChild; child != nullptr; child = child->mNext) {
        child->MoveBy(inDx, inDy);
    }
}

// Reaches the graphics of the navigation table, not the whole child list, and stops before slot
// mCount, where the dialog would call itself without end. Just the low byte of inB is passed on:
// -1 arrives as 255.
void CDialog::PropagateState(uint8_t inA, int16_t inB, uint32_t inC)
{
    for (int32_t i = 0; mNavigable && i < mCount; ++i) {
        if (mGraphics[i] != nullptr) {
            mGraphics[i]->PropagateState(inA & 255, static_cast<int16_t>(inB & 255), inC);
        }
    }
}

void CDialog::Update()
{
    for (CGraphic* child = mFirstChild; child != nullptr; child = child->mNext) {
        child->Update();
    }
}

void CDialog::DrawContent()
{
    if (mShowFocusFrame && mNavigable && IsIndex(mFocus)) {
        mFocusFrame.SetBounds(mGraphics[mFocus]->GetBounds());
    }
    for (CGraphic* child = mFirstChild; child != nullptr; child = child->mNext) {
        child->Draw();
    }
}

void CDialog::DrawFocusedGraphic()
{
    if (!mNavigable) {
        return;
    }
    // The frame comes off before the graphic is redrawn, or its saved background would later wipe
    // out the new picture.
    if (mShowFocusFrame) {
        mFocusFrame.RestoreBackground();
    }
    if (IsIndex(mFocus)) {
        mGraphics[mFocus]->Draw();
    }
    // A focused graphic that holds the frame has drawn it already.
    if (mShowFocusFrame && IsIndex(mFocus) && !mFocusFrame.IsSaved()) {
        mFocusFrame.Draw(mFocus == mCount);
    }
}

bool CDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue == 0) {
        return false;
    }
    switch (inControlId) {
    case PanelControl::kUp: MoveUp(); return true;
    case PanelControl::kDown: MoveDown(); return true;
    case PanelControl::kLeft: MoveLeft(); return true;
    case PanelControl::kRight: MoveRight(); return true;
    case PanelControl::kMainEncoder:
        if (mEditing) {
            HandleEditEvent(64, inValue);
        } else {
            EncoderTurn(static_cast<int16_t>(inValue));
        }
        return true;
    // While editing, the first exit just ends the edit. The next one closes a popup or goes on to
    // the owner, and it returns false even when it did so.
    case PanelControl::kExit:
        if (mEditing) {
            SelectGraphic(-1);
            return true;
        }
        if (!mIsActive) {
            return false;
        }
        if (mIsPopup) {
            ClosePopup();
        } else if (mOwner != nullptr) {
            mOwner->HandleEvent(PanelControl::kExit, inValue);
        }
        return false;
    case PanelControl::kEnter:
    case PanelControl::kEncoderPush:
        if (mEditing) {
            SelectGraphic(-1);
            return true;
        }
        // Without a focus, enter first takes the first enabled graphic from index 0; a dialog with
        // no navigable graphics treats enter as exit.
        if (mFocus == kNoFocus) {
            if (mCount == 0) {
                HandleEvent(PanelControl::kExit, 1);
            } else {
                SetFocus(0, false);
            }
        }
        SelectGraphic(mFocus);
        return true;
    default:
        return false;
    }
}

bool CDialog::HandleEditEvent(int32_t inControlId, int32_t inValue)
{
    (void)inControlId;
    (void)inValue;
    return false;
}

int32_t CDialog::CollectGraphicsInRect(Rect inRect, CGraphic** outTable, int32_t inTableSize)
{
    int32_t count = 0;
    for (CGraphic* child = mFirstChild; child != nullptr; child = child->mNext) {
        // RectsMeet counts touching edges as meeting: a rectangle with x 0 and width 10 also
        // collects a child that starts at x 10.
        if (!child->IsVisible() || !child->IsActive() || !RectsMeet(inRect, child->GetBounds())) {
            continue;
        }
        if (!UC_ASSERT_TEXT(count < inTableSize, "number_of_graphics < inHiddenGraphicTabSize")) {
            break;
        }
        outTable[count++] = child;
    }
    return count;
}

void CDialog::Activate()
{
    NaviguableGraphic::Activate();
    if (mNavigable) {
        SetFocus(mRememberedFocus, false);
    }
}

void CDialog::Deactivate()
{
    NaviguableGraphic::Deactivate();
    // SetFocus has already stored the index of a focused graphic, so this resets the memory just
    // when there is none, and the next Activate starts at 0.
    if (mFocus == kNoFocus) {
        mRememberedFocus = 0;
    }
    // Editing ends while the focus is still set, because SelectGraphic needs the focused graphic
    // to redraw its frame; the focus goes last and takes the frame off.
    if (mEditing) {
        SelectGraphic(-1);
    }
    if (mShowFocusFrame) {
        mFocusFrame.SetEditing(false);
    }
    SetFocus(kNoFocus, false);
}

void CDialog::UnbindParameters()
{
    for (int32_t i = 0; mNavigable && i < mCount; ++i) {
        if (mGraphics[i] != nullptr) {
            mGraphics[i]->UnbindParameter();
        }
    }
}

void CDialog::LeaveEditMode()
{
    SelectGraphic(-1);
}

UIParameter* CDialog::GetEditedParameter()
{
    return mEditing ? GetFocusedParameter() : nullptr;
}

UIParameter* CDialog::GetFocusedParameter()
{
    CGraphic* focused = GetFocusedGraphic();
    return focused != nullptr ? focused->GetControlledParameter() : nullptr;
}

void CDialog::OnPageEvent(int32_t inCode, int32_t inA, int32_t inB)
{
    (void)inCode; (void)inA; (void)inB;
}

// This and the following menu bar hooks are the defaults for a page without items of its own: no
// custom item, no text, nothing done on a press.
bool CDialog::HasCustomMenuBarItem(int32_t inPlace)
{
    (void)inPlace;
    return false;
}

const char* CDialog::GetMenuBarItemText(int32_t inPlace)
{
    (void)inPlace;
    return nullptr;
}

bool CDialog::IsMenuBarItemEnabled(int32_t inPlace)
{
    (void)inPlace;
    return true;
}

void CDialog::OnMenuBarItemPressed(int32_t inPlace)
{
    (void)inPlace;
}

void CDialog::CustomizeMenuBarItem(int32_t inPlace, CLabel* ioLabel)
{
    (void)inPlace; (void)ioLabel;
}

bool CDialog::IsMenuBarPlaceActive(int32_t inPlace)
{
    (void)inPlace;
    return true;
}

// With 5 graphics the cycle ends at 4, or at 5 in a popup that counts itself as a stop.
int32_t CDialog::LastCycleIndex() const
{
    return (mIsPopup && mSelfInEncoderCycle) ? mCount : mCount - 1;
}

// The old graphic lets go first: a sub-dialog that opened on focus puts back its own frame, which
// lies over this one, before this frame puts back what it covered.
void CDialog::DropFocus()
{
    if (mFocus == kNoFocus) {
        return;
    }
    // mFocus still names the old graphic here; SetFocus changes it after this returns.
    mGraphics[mFocus]->ClearHilite();
    if (mShowFocusFrame) {
        mFocusFrame.RestoreBackground();
        HardControllerManager::GetInstance()->BindValueButtons(nullptr);
    }
}

void CDialog::SetFocus(int8_t inIndex, bool inNoDraw)
{
    if (!mNavigable) {
        return;
    }
    if (inIndex == kNoFocus) {
        DropFocus();
        mFocus = kNoFocus;
        return;
    }
    const int32_t last = LastCycleIndex();
    const int32_t start = InCycle(inIndex) ? inIndex : 0;
    int32_t found = -1;
    // Searches forward from the wanted index, wrapping after the last, and tries each index once.
    // With 4 graphics of which 2 and 3 are disabled, a request for 2 tries 2, 3 and then 0.
    for (int32_t step = 0, i = start; step <= last; ++step, i = (i == last) ? 0 : i + 1) {
        if (mGraphics[i] != nullptr && mGraphics[i]->IsEnabled()) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        SetFocus(kNoFocus, inNoDraw);
        return;
    }
    // The old focus goes before SetBounds, so that the frame restores its background while it
    // still has the old bounds.
    DropFocus();
    CGraphic* graphic = mGraphics[found];
    if (mShowFocusFrame) {
        mFocusFrame.SetBounds(graphic->GetBounds());
        if (!inNoDraw) {
            mFocusFrame.Draw(found == mCount);
        }
    }
    mFocus = static_cast<int8_t>(found);
    graphic->SetHilite(mShowFocusFrame ? &mFocusFrame : nullptr);
    if (mShowFocusFrame && graphic->GetUserData() == 1 && graphic->GetControlledParameter() != nullptr) {
        HardControllerManager::GetInstance()->BindValueButtons(graphic->GetControlledParameter());
    }
    // The dialog's own slot is not remembered, so that a later Activate returns to a graphic.
    if (found != mCount) {
        mRememberedFocus = static_cast<int8_t>(found);
    }
}

CGraphic* CDialog::GetFocusedGraphic()
{
    return (mNavigable && IsIndex(mFocus)) ? mGraphics[mFocus] : nullptr;
}

// Just the sign counts: a delta of 5 moves one step, like a delta of 1.
void CDialog::EncoderTurn(int16_t inDelta)
{
    if (inDelta > 0) {
        Navigate(kNavNext);
    } else if (inDelta < 0) {
        Navigate(kNavPrevious);
    }
}

void CDialog::FreeNavigation()
{
    mGraphics.reset();
    mUp.reset();
    mDown.reset();
    mLeft.reset();
    mRight.reset();
}

void CDialog::InitNavigation(uint8_t inCount, uint8_t inWrap)
{
    mWrap = inWrap;
    // A count of 0 stores the wrap setting and leaves any earlier tables in place.
    if (inCount == 0) {
        return;
    }
    if (!UC_ASSERT(inCount <= kMaxNavigable)) {
        inCount = kMaxNavigable;
    }
    FreeNavigation();
    mCount = inCount;
    mFocus = kNoFocus;
    mNavigable = 1;
    mEditing = 0;
    mRememberedFocus = 0;
    // One slot more than the graphics, for the dialog itself: with 3 graphics, slot 3 holds the
    // dialog, its up and left lead to 2 and its down and right to 0.
    const size_t size = static_cast<size_t>(inCount) + 1;
    mGraphics.reset(new CGraphic*[size]());
    mUp.reset(new int8_t[size]);
    mDown.reset(new int8_t[size]);
    mLeft.reset(new int8_t[size]);
    mRight.reset(new int8_t[size]);
    for (size_t i = 0; i < size; ++i) {
        mUp[i] = mDown[i] = mLeft[i] = mRight[i] = -1;
    }
    const int8_t last = static_cast<int8_t>(inCount - 1);
    mGraphics[inCount] = this;
    mUp[inCount] = last;
    mDown[inCount] = 0;
    mLeft[inCount] = last;
    mRight[inCount] = 0;
}

// Neighbours are stored unchecked: -1 means none, which sends the move to the owner, and mCount
// names the dialog itself.
void CDialog::SetNavigation(int8_t inIndex, CGraphic* inGraphic, const NavigationRow& inRow)
{
    if (!mNavigable || !UC_ASSERT(inIndex >= 0 && inIndex < mCount)) {
        return;
    }
    mGraphics[inIndex] = inGraphic;
    mLeft[inIndex] = inRow.left;
    mRight[inIndex] = inRow.right;
    mUp[inIndex] = inRow.up;
    mDown[inIndex] = inRow.down;
}

// An index of -1 ends editing, as does any call on a dialog without a focus frame. Choosing a
// popup's own slot closes it instead of editing.
void CDialog::SelectGraphic(int8_t inIndex)
{
    if (!mNavigable) {
        return;
    }
    if (inIndex != -1 && mShowFocusFrame) {
        if (inIndex == mCount && mIsPopup) {
            HandleEvent(PanelControl::kExit, 1);
            return;
        }
        // Drawing is left to the end of the method. SetFocus may land on another graphic, or on
        // none, if this one is disabled, so mFocus is tested again before editing starts.
        if (mFocus != inIndex) {
            SetFocus(inIndex, true);
        }
        if (mFocus != kNoFocus) {
            mEditing = 1;
        }
    } else {
        mEditing = 0;
    }
    CGraphic* focused = GetFocusedGraphic();
    // Null releases the encoder when editing ends.
    HardControllerManager::GetInstance()->BindMainEncoder(
        mEditing && focused != nullptr ? focused->GetControlledParameter() : nullptr);
    if (focused != nullptr && mShowFocusFrame) {
        mFocusFrame.SetEditing(mEditing != 0);
        mFocusFrame.RestoreBackground();
        mFocusFrame.Draw(mFocus == mCount);
    }
}

// A popup keeps navigation to itself.
bool CDialog::PassNavigationToOwner(NavDirection inDirection)
{
    if (mOwner == nullptr || mIsPopup) {
        return false;
    }
    switch (inDirection) {
    case kNavLeft: mOwner->MoveLeft(); break;
    case kNavRight: mOwner->MoveRight(); break;
    case kNavUp: mOwner->MoveUp(); break;
    case kNavDown: mOwner->MoveDown(); break;
    case kNavNext: mOwner->EncoderTurn(1); break;
    case kNavPrevious: mOwner->EncoderTurn(-1); break;
    }
    return true;
}

int8_t CDialog::GetNeighbour(NavDirection inDirection, int8_t inIndex)
{
    if (!mNavigable || !IsIndex(inIndex)) {
        return -1;
    }
    switch (inDirection) {
    case kNavLeft: return mLeft[inIndex];
    case kNavRight: return mRight[inIndex];
    case kNavUp: return mUp[inIndex];
    case kNavDown: return mDown[inIndex];
    // Next and previous follow the index order, not the tables. With 4 graphics, wrapping and the
    // dialog outside the cycle, next from 3 gives 0 and previous from 0 gives 3.
    case kNavNext: {
        const int32_t last = LastCycleIndex();
        if (inIndex >= last) {
            return mWrap ? 0 : -1;
        }
        return static_cast<int8_t>(inIndex + 1);
    }
    case kNavPrevious:
        if (inIndex == 0) {
            return mWrap ? static_cast<int8_t>(mCount - 1) : -1;
        }
        return static_cast<int8_t>(inIndex - 1);
    }
    return -1;
}

void CDialog::Navigate(NavDirection inDirection)
{
    if (!mNavigable || mEditing) {
        return;
    }
    // Without a focus, a move in any direction first tries index 0.
    int8_t candidate = (mFocus == kNoFocus) ? 0 : GetNeighbour(inDirection, mFocus);
    // A walk over disabled graphics visits each index at most once.
    for (int32_t steps = 0; steps <= mCount; ++steps) {
        if (!IsIndex(candidate) || (candidate == mFocus && steps == 0)) {
            break;
        }
        // Coming back round to the focused graphic ends the walk there, even if it has since been
        // disabled.
        if (mGraphics[candidate] != nullptr && (mGraphics[candidate]->IsEnabled() || candidate == mFocus)) {
            SetFocus(candidate, false);
            return;
        }
        // Empty or disabled entries are stepped over in the same direction; an entry that is its
        // own neighbour ends the walk.
        const int8_t next = GetNeighbour(inDirection, candidate);
        if (next == candidate) {
            break;
        }
        candidate = next;
    }
    // Reached when no graphic could take the focus; an owner may then move its own.
    PassNavigationToOwner(inDirection);
}

}  // namespace UC
