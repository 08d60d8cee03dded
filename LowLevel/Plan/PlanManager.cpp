// The plane stack: the current page at the bottom, popups and focused sub-dialogs above it.
#include "LowLevel/Plan/PlanManager.h"

#include "LowLevel/ReportAssert.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/NaviguableGraphic.h"

namespace UC {

// Keeps the stack of open dialogs and sends panel input to the top one. Opening saves the screen
// under the new dialog, switches off the graphics it covers and then draws; closing undoes this in
// reverse, so plans leave strictly from the top. The close methods differ only in where they stop,
// and PopPlan does the work for them. mCurrentPlanNmr is the index of the top plan, -1 when the
// stack is empty.
PlanManager* PlanManager::GetInstance()
{
    static PlanManager* sInstance = new PlanManager();
    return sInstance;
}

// The value popup keeps its own copy of the pixels under it: a plane that changes the screen there
// first sends it away, so that it never puts back stale pixels.
void PlanManager::DismissValuePopupOver(const Rect& inArea)
{
    if (inArea.y <= kValuePopupLastLine && inArea.y + inArea.h > kValuePopupFirstLine)
        ValueDisplayerDialog::GetInstance()->Dismiss();
}

bool PlanManager::IsPopupPlan(const Plan& inPlan)
{
    // Both bits are needed, others may join them: flags 7 count as a popup, flags 2 do not.
    return (inPlan.flags & (kPlanSaveScreen | kPlanActivate)) == (kPlanSaveScreen | kPlanActivate);
}

int32_t PlanManager::FindPlan(const NaviguableGraphic* inDialog) const
{
    // From the top down, so a dialog that was pushed twice is found at its highest plan.
    for (int32_t i = mCurrentPlanNmr; i >= 0; --i) {
        if (mPlans[i].dialog == inDialog) {
            return i;
        }
    }
    return -1;
}

int32_t PlanManager::GetHiddenCount(int32_t inPlan) const
{
    return inPlan >= 0 && inPlan <= mCurrentPlanNmr ? mPlans[inPlan].hiddenCount : 0;
}

NaviguableGraphic* PlanManager::GetPlanDialog(int32_t inPlan) const
{
    return inPlan >= 0 && inPlan <= mCurrentPlanNmr ? mPlans[inPlan].dialog : nullptr;
}

int32_t PlanManager::CollectCovered(const Rect& inArea, CGraphic** outTable) const
{
    int32_t count = 0;
    for (int32_t i = mCurrentPlanNmr; i >= 0; --i) {
        // Each dialog gets only what is left of the table, after the entries of the plans above
        // it. When it is full with plans still to ask, the graphics gathered so far are kept.
        const int32_t room = MAX_NUMBER_OF_GRAPHICS_HIDDEN_BY_PLAN - count;
        if (!UC_ASSERT_TEXT(room > 0, "number_of_hidden_graphics <= MAX_NUMBER_OF_GRAPHICS_HIDDEN_BY_PLAN")) {
            break;
        }
        count += mPlans[i].dialog->CollectGraphicsInRect(inArea, outTable + count, room);
    }
    return count;
}

void PlanManager::PushPlan(NaviguableGraphic* inDialog, uint32_t inFlags)
{
    const Rect area = (inFlags & kPlanMargin) ? inDialog->GetInvalidRect() : inDialog->GetBounds();
    CGraphic* covered[MAX_NUMBER_OF_GRAPHICS_HIDDEN_BY_PLAN];
    // Collected before the new plan is on the stack, so the search goes through the plans below it
    // only.
    const int32_t coveredCount = (inFlags & kPlanSaveScreen) ? CollectCovered(area, covered) : 0;
    // A full stack refuses the dialog before the screen, the covered graphics or the dialog have
    // been touched here.
    if (!UC_ASSERT_TEXT(mCurrentPlanNmr + 1 < MAX_NUMBER_OF_PLAN, "mCurrentPlanNmr < MAX_NUMBER_OF_PLAN")) {
        return;
    }
    DismissValuePopupOver(area);
    Plan& plan = mPlans[++mCurrentPlanNmr];
    plan.used = 1;
    plan.dialog = inDialog;
    plan.flags = inFlags;
    plan.hiddenCount = coveredCount;
    for (int32_t i = 0; i < coveredCount; ++i) {
        plan.hiddenGraphics[i] = covered[i];
        covered[i]->SetActive(false);
    }
    plan.area = area;
    // Must come before the dialog draws, or its own pixels would be saved as the background. 0
    // from SaveScreen means the frame was taken.
    plan.screenSaved = (inFlags & kPlanSaveScreen) && CDisplay::SaveScreen(area) == 0;
    if (!(inFlags & kPlanNoDraw)) {
        inDialog->Update();
    }
    if (inFlags & kPlanActivate) {
        inDialog->SetActive(true);
    }
    if (!(inFlags & kPlanNoDraw)) {
        inDialog->Draw();
    }
    if (inFlags & kPlanMargin) {
        CDisplay::DrawFocusFrame(inDialog->GetBounds());
    }
    // The base Activate sets mIsActive, so during the Update and Draw above the dialog still
    // counts as closed.
    inDialog->Activate();
}

// With inKeep the dialog's pixels stay on the screen, the covered graphics stay switched off and
// UnbindParameters is not called; the plan itself leaves the stack either way.
void PlanManager::PopPlan(bool inKeep)
{
    if (mCurrentPlanNmr < 0) {
        return;
    }
    Plan& plan = mPlans[mCurrentPlanNmr];
    DismissValuePopupOver(plan.area);
    if (!(plan.flags & kPlanNoDraw) && !inKeep) {
        plan.dialog->UnbindParameters();
    }
    plan.dialog->Deactivate();
    if (plan.flags & kPlanActivate) {
        plan.dialog->SetActive(false);
    }
    // Only a plane whose save succeeded takes a frame back, so that the frames below stay paired.
    if (plan.screenSaved && !inKeep) {
        CDisplay::RestoreScreen();
    }
    // After the restore, so that anything Update redraws lands on top of the old pixels instead of
    // being overwritten by them.
    if (!inKeep) {
        for (int32_t i = 0; i < plan.hiddenCount; ++i) {
            plan.hiddenGraphics[i]->SetActive(true);
            plan.hiddenGraphics[i]->Update();
        }
    }
    plan = Plan{};
    --mCurrentPlanNmr;
}

void PlanManager::ClosePlan(NaviguableGraphic* inDialog)
{
    const int32_t index = FindPlan(inDialog);
    if (index < 0) {
        return;
    }
    // With four plans and the dialog at index 1, plans 3, 2 and 1 go in that order, and plan 0
    // becomes the top.
    while (mCurrentPlanNmr >= index) {
        PopPlan(false);
    }
}

void PlanManager::PopAllPlans(bool inKeep)
{
    while (mCurrentPlanNmr >= 0) {
        PopPlan(inKeep);
    }
}

void PlanManager::CloseTopPopup(bool inKeep)
{
    // Sub-dialogs above the popup are closed in full; inKeep counts for the popup alone. Without a
    // popup this loop empties the stack, and the last PopPlan returns at once.
    while (mCurrentPlanNmr >= 0 && !IsPopupPlan(mPlans[mCurrentPlanNmr])) {
        PopPlan(false);
    }
    PopPlan(inKeep);
}

void PlanManager::ClosePopupsAbove(NaviguableGraphic* inDialog)
{
    // Also keeps the loop below from indexing an empty stack. That loop stops at the first plan
    // that is no popup, even when inDialog lies deeper.
    if (FindPlan(inDialog) < 0) {
        return;
    }
    while (mPlans[mCurrentPlanNmr].dialog != inDialog && IsPopupPlan(mPlans[mCurrentPlanNmr])) {
        PopPlan(false);
    }
}

bool PlanManager::IsInPlanStack(NaviguableGraphic* inDialog)
{
    return FindPlan(inDialog) >= 0;
}

bool PlanManager::IsCurrentPlan(NaviguableGraphic* inDialog)
{
    if (!UC_ASSERT(mCurrentPlanNmr >= 0)) {
        return false;
    }
    return mPlans[mCurrentPlanNmr].dialog == inDialog;
}

NaviguableGraphic* PlanManager::GetCurrentDialog()
{
    if (!UC_ASSERT(mCurrentPlanNmr >= 0)) {
        return nullptr;
    }
    return mPlans[mCurrentPlanNmr].dialog;
}

bool PlanManager::HasPopupPlan()
{
    for (int32_t i = 0; i <= mCurrentPlanNmr; ++i) {
        if (IsPopupPlan(mPlans[i])) {
            return true;
        }
    }
    return false;
}

void PlanManager::IOThreadProcessControl(uint8_t inControlId, int16_t inValue)
{
    (void)inControlId;
    (void)inValue;
}

void PlanManager::UIThreadProcessControl(uint8_t inControlId, int16_t inValue)
{
    if (!UC_ASSERT(mCurrentPlanNmr >= 0)) {
        return;
    }
    NaviguableGraphic* dialog = mPlans[mCurrentPlanNmr].dialog;
    // Only the top plan hears the control; a false return from its handler does not pass it on to
    // the plan below.
    if (HardControllerManager::IsNavigationControl(inControlId)) {
        dialog->HandleEvent(inControlId, inValue);
    } else {
        dialog->HandleEditEvent(inControlId, inValue);
    }
}

}  // namespace UC
