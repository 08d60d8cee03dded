// The rack panel of the Dravik template.
#include "HighLevel/Template/Dravik/CDravikDialog.h"

#include "HighLevel/ModuleDialogs.h"

namespace UC {

CDravikDialog::CDravikDialog()
{
    SetWidth(320);
    SetHeight(182);
    for (int32_t i = 0; i < kPageCount; ++i)
        mPages[i] = sModuleDialogs[kFirstPageEntry + i];
}

void CDravikDialog::SelectPanelOfModule(int32_t inModuleId)
{
    mSelectedModuleId = inModuleId;
}

}  // namespace UC
