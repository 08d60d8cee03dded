// The rack panel of the TV3 template.
#include "HighLevel/Template/TV3/CTovrinDialog.h"

namespace UC {

CTovrinDialog::CTovrinDialog()
{
    SetWidth(320);
    SetHeight(182);
}

}  // namespace UC
