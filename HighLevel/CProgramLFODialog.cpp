// Pages 12 and 13, LFO 1 and LFO 2.
#include "HighLevel/CProgramLFODialog.h"

#include "HighLevel/CProgramLFOLeftDialog.h"
#include "HighLevel/CProgramRightMenuDialog.h"
#include "HighLevel/ProgramPageParts.h"

namespace UC {

// Joins two independently built parts into one page, with the index choosing the LFO. Both parts
// receive this page as callback context while it is still being constructed; Update and Initialize
// simply reach the left part first.
CProgramLFODialog::CProgramLFODialog(int32_t inIndex)
    : mIndex(inIndex),
      mLeft(new CProgramLFOLeftDialog(inIndex, LeaveEditModeOnSubPageExit, this)),
      mRightMenu(new CProgramRightMenuDialog(LeaveEditModeOnSubPageExit, this))
{
    PlaceProgramPageParts(this, mLeft, mRightMenu);
}

void CProgramLFODialog::Update()
{
    mLeft->Update();
    mRightMenu->Update();
}

void CProgramLFODialog::Initialize()
{
    mLeft->Initialize();
    mRightMenu->Initialize();
}

}  // namespace UC
