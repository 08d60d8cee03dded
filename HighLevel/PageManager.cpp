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

std::atomic<uint32_t> PageManager::sRequests{0};

void PageManager::IOThreadProcessControl(uint8_t, int16_t) {}

void PageManager::UIThreadProcessControl(uint8_t, int16_t) {}

void PageManager::PostRequest(Request inRequest)
{
    sRequests.fetch_or(inRequest, std::memory_order_acq_rel);
}

void PageManager::ProcessRequests()
{
    const uint32_t requests = sRequests.exchange(0, std::memory_order_acq_rel);
    if (requests & kRequestHiddenPages)
        EnableHiddenPages();
    if (requests & kRequestCalibrationDialog)
        OpenCalibrationDialog();
}

void PageManager::EnableHiddenPages()
{
    ++mHiddenPagesEnabledCount;
}

void PageManager::OpenCalibrationDialog()
{
    ++mCalibrationDialogCount;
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
