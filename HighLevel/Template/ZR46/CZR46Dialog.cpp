// The rack panel of the ZR46 template.
#include "HighLevel/Template/ZR46/CZR46Dialog.h"

#include "HighLevel/ModuleDialogs.h"

namespace UC {

CZR46Dialog::CZR46Dialog()
{
    SetWidth(320);
    SetHeight(182);
    for (int32_t i = 0; i < kPageCount; ++i)
        mPages[i] = sModuleDialogs[kFirstPageEntry + i];
}

}  // namespace UC
