// The page manager as the UI thread's loop and the widgets use it. The pages come with the UI navigation.
#pragma once

#include <atomic>
#include <cstdint>

#include "HighLevel/Controllers/HardControllerDelegate.h"

namespace UC {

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
    // Drawing goes to the off-screen buffer while the lock is held; callers pair them.
    void LockRedraw();
    void UnlockRedraw();

private:
    PageManager() = default;

    int32_t mRedrawLockCount = 0;
    bool mExitMode = false;
    int mShowPageCount = 0;
    int mHiddenPagesEnabledCount = 0;
    int mCalibrationDialogCount = 0;
    static std::atomic<uint32_t> sRequests;
};

}  // namespace UC
