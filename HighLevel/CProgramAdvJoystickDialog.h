// Page 10, 2D ENV: the two-dimensional envelope and joystick page beside the program's right-hand menu.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CProgramJoystickLeftDialog;
class CProgramRightMenuDialog;

class CProgramAdvJoystickDialog : public CDialog
{
public:
    CProgramAdvJoystickDialog();

    void Update() override;
    void Initialize() override;
    // Code 0: the container (the context) leaves its edit mode; other codes do nothing.
    static void OnSubPageExit(uint8_t inCode, uint8_t inDetail, void* inContext);

    CProgramJoystickLeftDialog* GetLeftPage() const { return mLeftPage; }
    CProgramRightMenuDialog* GetRightMenu() const { return mRightMenu; }

private:
    CProgramJoystickLeftDialog* mLeftPage;
    CProgramRightMenuDialog* mRightMenu;
};

}  // namespace UC
