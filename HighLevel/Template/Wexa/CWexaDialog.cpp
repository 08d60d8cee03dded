// The rack panel of the Wexa template.
#include "HighLevel/Template/Wexa/CWexaDialog.h"

#include "HighLevel/ModuleDialogs.h"

namespace UC {

CWexaDialog::CWexaDialog()
{
    SetWidth(320);
    SetHeight(182);
    mRingModPage = sModuleDialogs[kRingModEntry];
}

}  // namespace UC
