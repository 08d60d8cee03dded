// Page 11, VORTAN: the Vortan page beside the program's right-hand menu.
#include "HighLevel/CProgramVortanDialog.h"

#include "HighLevel/CProgramVortanLeftDialog.h"
#include "HighLevel/CProgramRightMenuDialog.h"
#include "HighLevel/ProgramPageParts.h"

namespace UC {

// Joins two child pages into one dialog and passes Update and Initialize on to both, left page
// first. Both children are built with the same exit callback and this dialog as its context, so an
// exit from either is handled against the container.
CProgramVortanDialog::CProgramVortanDialog()
    : mLeftPage(new CProgramVortanLeftDialog(OnSubPageExit, this)), mRightMenu(new CProgramRightMenuDialog(OnSubPageExit, this))
{
    PlaceProgramPageParts(this, mLeftPage, mRightMenu);
}

void CProgramVortanDialog::Update()
{
    mLeftPage->Update();
    mRightMenu->Update();
}

void CProgramVortanDialog::Initialize()
{
    mLeftPage->Initialize();
    mRightMenu->Initialize();
}

void CProgramVortanDialog::OnSubPageExit(uint8_t inCode, uint8_t inDetail, void* inContext)
{
    LeaveEditModeOnSubPageExit(inCode, inDetail, inContext);
}

}  // namespace UC
