// The page manager as the UI thread's loop and the widgets use it. The pages come with the UI navigation.
#pragma once

#include <cstdint>

namespace UC {

class ValueDisplayerDialog;

class PageManager
{
public:
    static PageManager* GetInstance();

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
};

}  // namespace UC
