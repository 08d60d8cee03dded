// The rack panel of the Dravik template.
#include "HighLevel/Template/Dravik/CDravikDialog.h"

namespace UC {

CDravikDialog::CDravikDialog()
{
    SetWidth(320);
    SetHeight(182);
}

void CDravikDialog::SelectPanelOfModule(int32_t inModuleId)
{
    mSelectedModuleId = inModuleId;
}

}  // namespace UC
