// The program's VORTAN page: for now it shows its name.
#pragma once

#include "HighLevel/PageStandIns.h"

namespace UC {

class CProgramVortanDialog : public CNamedPage
{
public:
    CProgramVortanDialog() : CNamedPage("CProgramVortanDialog") {}
};

}  // namespace UC
