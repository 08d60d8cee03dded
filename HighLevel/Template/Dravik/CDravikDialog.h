// The rack panel of the Dravik template; its mini panels and zoom pages join with their own issue.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CDravikDialog : public CDialog
{
public:
    CDravikDialog();

    // Opens the zoom page of the section that shows the module; until the zoom pages are built the
    // request is only remembered.
    void SelectPanelOfModule(int32_t inModuleId);
    int32_t GetSelectedModuleId() const { return mSelectedModuleId; }

private:
    int32_t mSelectedModuleId = -1;
};

}  // namespace UC
