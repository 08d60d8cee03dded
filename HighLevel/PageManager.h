// The page manager as the UI thread's loop and the widgets use it. The pages come with the UI navigation.
#pragma once

#include <atomic>
#include <cstdint>

#include "HighLevel/Controllers/HardControllerDelegate.h"

namespace UC {

class CDialog;
class ValueDisplayerDialog;

class PageManager : public HardControllerDelegate
{
public:
    static PageManager* GetInstance();

    // The soft keys, EXIT, the page-group buttons and SAVE.
    void IOThreadProcessControl(uint8_t inControlId, int16_t inValue) override;
    void UIThreadProcessControl(uint8_t inControlId, int16_t inValue) override;

    // Requests from the IO thread that only the UI thread may carry out on the pages.
    enum Request : uint32_t
    {
        kRequestHiddenPages = 1u << 0,
        kRequestCalibrationDialog = 1u << 1,
    };
    static void PostRequest(Request inRequest);
    // UI thread: carries out the requests posted since the last call.
    void ProcessRequests();
    // The menu layout that reaches the INFO and DEBUG2 pages.
    void EnableHiddenPages();
    // The wheel and ribbon calibration popup, modal.
    void OpenCalibrationDialog();
    int GetHiddenPagesEnabledCount() const { return mHiddenPagesEnabledCount; }
    int GetCalibrationDialogCount() const { return mCalibrationDialogCount; }

    // Redraws the current page, menu bar and preset bar; UI thread.
    void ShowPage();
    int GetShowPageCount() const { return mShowPageCount; }

    // A popup opened: the menu bar shows only EXIT.
    void EnterExitMode();
    // A popup closed: the exit mode ends once no popup plane is left.
    void EndExitMode();
    bool IsExitMode() const { return mExitMode; }
    // The value popup of the preset bar.
    ValueDisplayerDialog* GetValueDisplayer();
    // Page 15 PATCH reachable or sent to page 14 RACK (outside the factory full-access mode).
    void EnablePatchPage(bool inEnabled) { mPatchPageEnabled = inEnabled; }
    bool IsPatchPageEnabled() const { return mPatchPageEnabled; }
    // Page 15 reads as page 14 unless it is reachable or full access is on.
    int32_t GetPageId(int32_t inPageId) const;
    // Makes the page current and remembers it as its group's page.
    void SetPage(int32_t inPageId);
    int32_t GetCurrentPageId() const { return mCurrentPage; }
    // The page group of the current page; asserts and answers -1 when it is in no group.
    int32_t GetPageGroup() const;
    // Shows the page last shown in the group.
    void ShowGroupPage(int32_t inGroup);
    // The dialog of the page on screen: for page 14 the rack panel of the current slot's template.
    CDialog* GetCurrentDialog();

    // Drawing goes to the off-screen buffer while the lock is held; callers pair them.
    void LockRedraw();
    void UnlockRedraw();

private:
    PageManager() = default;

    static constexpr int32_t kPageGroupCount = 8;

    int32_t mRedrawLockCount = 0;
    int32_t mCurrentPage = -1;
    int32_t mGroupPages[kPageGroupCount] = {-1, 5, -1, 14, -1, 23, -1, -1};
    bool mPatchPageEnabled = true;
    bool mExitMode = false;
    int mShowPageCount = 0;
    int mHiddenPagesEnabledCount = 0;
    int mCalibrationDialogCount = 0;
    static std::atomic<uint32_t> sRequests;
};

}  // namespace UC
