// The connection pages paired with a module editor.
#include "HighLevel/CStandardConnectionDialog.h"

#include "HighLevel/SynthModuleDialogInterface.h"
#include "LowLevel/PanelControls.h"

namespace UC {

bool CStandardConnectionDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inControlId == PanelControl::kExit && inValue != 0 && !IsEditing() && mOwnerDialog != nullptr) {
        mOwnerDialog->CloseModuleDialog();
        return true;
    }
    return CConnectionDialog::HandleEvent(inControlId, inValue);
}

}  // namespace UC
