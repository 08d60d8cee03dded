// The rack panel of the ZR46 template; its mini panels and pages join with their own issue.
#pragma once

#include "LowLevel/CDialog.h"

namespace UC {

class SynthModuleDialog;

class CZR46Dialog : public CDialog
{
public:
    static constexpr int32_t kFirstPageEntry = 33;
    static constexpr int32_t kPageCount = 13;

    CZR46Dialog();

    // The thirteen section pages, copied from the module-dialog registry at construction.
    SynthModuleDialog* GetPage(int32_t inIndex) const { return inIndex >= 0 && inIndex < kPageCount ? mPages[inIndex] : nullptr; }

private:
    SynthModuleDialog* mPages[kPageCount] = {};
};

}  // namespace UC
