// The owner of every page: here its exit mode, its redraw lock and the value popup it reaches.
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

void PageManager::IOThreadProcessControl(ControlId inControlId, int16_t inValue)
{
    (void)inControlId;
    (void)inValue;
}

void PageManager::UIThreadProcessControl(ControlId inControlId, int16_t inValue)
{
    (void)inControlId;
    (void)inValue;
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
