// The rack panel of the Dravik template; its mini panels and zoom pages join with their own issue.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class SynthModuleDialog;

class CDravikDialog : public CDialog
{
public:
    static constexpr int32_t kFirstPageEntry = 0;
    static constexpr int32_t kPageCount = 8;

    CDravikDialog();

    // The eight section pages, copied from the module-dialog registry at construction.
    SynthModuleDialog* GetPage(int32_t inIndex) const { return inIndex >= 0 && inIndex < kPageCount ? mPages[inIndex] : nullptr; }

    // Opens the zoom page of the section that shows the module; until the zoom pages are built the
    // request is only remembered.
    void SelectPanelOfModule(int32_t inModuleId);
    int32_t GetSelectedModuleId() const { return mSelectedModuleId; }

private:
    int32_t mSelectedModuleId = -1;
    SynthModuleDialog* mPages[kPageCount] = {};
};

}  // namespace UC
