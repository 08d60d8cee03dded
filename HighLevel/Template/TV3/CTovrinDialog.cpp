// The rack panel of the TV3 template.
#include "HighLevel/Template/TV3/CTovrinDialog.h"

#include "HighLevel/ModuleDialogs.h"

namespace UC {

CTovrinDialog::CTovrinDialog()
{
    SetWidth(320);
    SetHeight(182);
    for (int32_t i = 0; i < kPageCount; ++i)
        mPages[i] = sModuleDialogs[kFirstPageEntry + i];
}

}  // namespace UC
