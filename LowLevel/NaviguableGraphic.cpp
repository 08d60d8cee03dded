// A graphic that can take the input and open itself on the plane stack as a page or a popup.
#include "LowLevel/NaviguableGraphic.h"

#include "LowLevel/ReportAssert.h"
#include "HighLevel/PageManager.h"
#include "LowLevel/Plan/PlanManager.h"

namespace UC {

// Turns requests to open and close this graphic into pushes and removals on PlanManager's stack.
// mIsActive guards both ways: opening an active graphic or closing an inactive one does nothing.
// mIsPopup records how it was opened; a close method of the other kind reports the mismatch and
// still closes the plan.
void NaviguableGraphic::OpenAsPopup(uint32_t inPlanFlags, bool inExitMode)
{
    if (mIsActive) {
        return;
    }
    // Set before the push, so that the Update, Draw and Activate calls inside PushPlan already see
    // a popup.
    mIsPopup = 1;
    if (inExitMode) {
        PageManager::GetInstance()->EnterExitMode();
    }
    PlanManager::GetInstance()->PushPlan(this, inPlanFlags);
}

void NaviguableGraphic::OpenPopup()
{
    OpenAsPopup(kPlanSaveScreen | kPlanActivate, true);
}

void NaviguableGraphic::OpenPopupWithMargin()
{
    OpenAsPopup(kPlanSaveScreen | kPlanActivate | kPlanMargin, true);
}

void NaviguableGraphic::OpenPopupKeepMenuBar()
{
    OpenAsPopup(kPlanSaveScreen | kPlanActivate | kPlanMargin, false);
}

void NaviguableGraphic::ClosePopup()
{
    if (!mIsActive) {
        return;
    }
    UC_ASSERT(mIsPopup);
    // ClosePlan also pops whatever lies above this dialog.
    PlanManager::GetInstance()->ClosePlan(this);
    PageManager::GetInstance()->EndExitMode();
}

void NaviguableGraphic::OpenPage(uint32_t inPlanFlags)
{
    if (mIsActive) {
        return;
    }
    PlanManager::GetInstance()->PushPlan(this, inPlanFlags);
    mIsPopup = 0;
}

void NaviguableGraphic::ClosePage()
{
    if (!mIsActive) {
        return;
    }
    UC_ASSERT(!mIsPopup);
    PlanManager::GetInstance()->ClosePlan(this);
}

bool NaviguableGraphic::IsOnTop()
{
    return PlanManager::GetInstance()->IsCurrentPlan(this);
}

void NaviguableGraphic::CloseAbove()
{
    PlanManager::GetInstance()->ClosePopupsAbove(this);
}

bool NaviguableGraphic::IsOpen()
{
    return PlanManager::GetInstance()->IsInPlanStack(this);
}

}  // namespace UC
