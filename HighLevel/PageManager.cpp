// The page manager's redraw, exit mode, redraw lock, and the page and group switches the templates use.
#include "HighLevel/PageManager.h"

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/ValueDisplayerDialog.h"
#include "LowLevel/ReportAssert.h"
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

namespace {

constexpr int32_t kRackPage = 14;
constexpr int32_t kPatchPage = 15;

// The page groups of the pages named so far; the page table grows with the pages.
struct PageGroupRow
{
    int32_t mPage;
    int32_t mGroup;
};
constexpr PageGroupRow kPageGroups[] = {
    {5, 1}, {6, 1}, {kRackPage, 3}, {kPatchPage, 3}, {23, 5},
};

int32_t GroupOfPage(int32_t inPage)
{
    for (const PageGroupRow& row : kPageGroups) {
        if (row.mPage == inPage) {
            return row.mGroup;
        }
    }
    return -1;
}

}  // namespace

int32_t PageManager::GetPageId(int32_t inPageId) const
{
    if (inPageId == kPatchPage && !mPatchPageEnabled && !gFullAccess.load(std::memory_order_relaxed)) {
        return kRackPage;
    }
    return inPageId;
}

void PageManager::SetPage(int32_t inPageId)
{
    mCurrentPage = GetPageId(inPageId);
    const int32_t group = GroupOfPage(mCurrentPage);
    if (group >= 0 && group < kPageGroupCount) {
        mGroupPages[group] = mCurrentPage;
    }
    ShowPage();
}

int32_t PageManager::GetPageGroup() const
{
    const int32_t group = GroupOfPage(mCurrentPage);
    UC_ASSERT(group >= 0);
    return group;
}

void PageManager::ShowGroupPage(int32_t inGroup)
{
    if (UC_ASSERT((inGroup >= 0) && (inGroup < kPageGroupCount)) && mGroupPages[inGroup] >= 0) {
        SetPage(mGroupPages[inGroup]);
    }
}

CDialog* PageManager::GetCurrentDialog()
{
    if (mCurrentPage != kRackPage) {
        return nullptr;
    }
    const uint32_t layer = static_cast<uint32_t>(CPresetManager::GetCurrentSlot() - 1);
    TemplateManager& templates = TemplateManager::GetInstance();
    Template* slotTemplate = templates.GetTemplate(templates.GetLayerTemplateId(layer));
    return slotTemplate != nullptr ? slotTemplate->GetRackDialog() : nullptr;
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
