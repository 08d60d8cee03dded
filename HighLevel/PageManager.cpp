// The page manager's redraw, exit mode and redraw lock.
#include "HighLevel/PageManager.h"

#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/Plan/PlanManager.h"

namespace UC {

PageManager* PageManager::GetInstance()
{
    static PageManager* sInstance = new PageManager();
    return sInstance;
}

void PageManager::ShowPage()
{
    ++mShowPageCount;
}

void PageManager::EnterExitMode()
{
    mExitMode = true;
}

void PageManager::EndExitMode()
{
    if (PlanManager::GetInstance()->HasPopupPlan()) {
        return;
    }
    mExitMode = false;
}

ValueDisplayerDialog* PageManager::GetValueDisplayer()
{
    return ValueDisplayerDialog::GetInstance();
}

void PageManager::LockRedraw()
{
    if (mRedrawLockCount == 0) {
        CDisplay::UseTempScreenBuffer(true);
    }
    ++mRedrawLockCount;
}

void PageManager::UnlockRedraw()
{
    if (mRedrawLockCount <= 0) {
        return;
    }
    if (--mRedrawLockCount == 0) {
        CDisplay::UseTempScreenBuffer(false);
    }
}

}  // namespace UC
