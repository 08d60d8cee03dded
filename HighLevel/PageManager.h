// The owner of every page: here its exit mode, its redraw lock and the value popup it reaches.
#pragma once

#include <cstdint>

#include "HighLevel/Controllers/HardController.h"

namespace UC {

class ValueDisplayerDialog;

class PageManager : public HardControllerDelegate
{
public:
    static PageManager* GetInstance();

    void IOThreadProcessControl(ControlId inControlId, int16_t inValue) override;
    void UIThreadProcessControl(ControlId inControlId, int16_t inValue) override;

    // A popup opened: the menu bar shows only EXIT.
    void EnterExitMode();
    // A popup closed: the exit mode ends once no popup plane is left.
    void EndExitMode();
    bool IsExitMode() const { return mExitMode; }
    ValueDisplayerDialog* GetValueDisplayer();
    // Drawing goes to the off-screen buffer while the lock is held; callers pair them.
    void LockRedraw();
    void UnlockRedraw();

private:
    int32_t mRedrawLockCount = 0;
    bool mExitMode = false;
};

}  // namespace UC
