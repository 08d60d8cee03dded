// Page 10, 2D ENV: the two-dimensional envelope and joystick page beside the program's right-hand menu.
#include "HighLevel/CProgramAdvJoystickDialog.h"

#include "HighLevel/CProgramJoystickLeftDialog.h"
#include "HighLevel/CProgramRightMenuDialog.h"
#include "HighLevel/ProgramPageParts.h"

namespace UC {

// Builds one page from two child dialogs that receive this dialog as their callback context, so an
// exit from either child reaches the static OnSubPageExit and acts on the container, while Update
// and Initialize pass on to both children, left page first.
CProgramAdvJoystickDialog::CProgramAdvJoystickDialog()
    : mLeftPage(new CProgramJoystickLeftDialog(OnSubPageExit, this)), mRightMenu(new CProgramRightMenuDialog(OnSubPageExit, this))
{
    PlaceProgramPageParts(this, mLeftPage, mRightMenu);
}

void CProgramAdvJoystickDialog::Update()
{
    mLeftPage->Update();
    mRightMenu->Update();
}

void CProgramAdvJoystickDialog::Initialize()
{
    mLeftPage->Initialize();
    mRightMenu->Initialize();
}

void CProgramAdvJoystickDialog::OnSubPageExit(uint8_t inCode, uint8_t inDetail, void* inContext)
{
    LeaveEditModeOnSubPageExit(inCode, inDetail, inContext);
}

}  // namespace UC
