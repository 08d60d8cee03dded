// The rack page of the product's own template.
#include "HighLevel/CRackDialog.h"

namespace UC {

CRackDialog::CRackDialog()
{
    SetWidth(320);
    SetHeight(182);
}

}  // namespace UC
