// The rack panel of the ZR46 template.
#include "HighLevel/Template/ZR46/CZR46Dialog.h"

namespace UC {

CZR46Dialog::CZR46Dialog()
{
    SetWidth(320);
    SetHeight(182);
}

}  // namespace UC
