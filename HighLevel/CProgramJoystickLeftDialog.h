// The left part of page 10, 2D ENV: for now a connection page of the part's size that keeps its exit
// callback; its envelope and joystick editing comes later.
#pragma once

#include "HighLevel/ConnectionDialog.h"
#include "HighLevel/ProgramPageParts.h"

namespace UC {

class CProgramJoystickLeftDialog : public CConnectionDialog
{
public:
    static constexpr int16_t kWidth = 218;
    static constexpr int16_t kHeight = 177;

    CProgramJoystickLeftDialog(SubPageExitCallback inExitCallback, void* inExitContext)
        : CConnectionDialog(kWidth, kHeight), mExitContext(inExitContext), mExitCallback(inExitCallback)
    {
        SetBounds(Rect{0, 0, kWidth, kHeight});
    }

private:
    void* mExitContext;
    SubPageExitCallback mExitCallback;
};

}  // namespace UC
