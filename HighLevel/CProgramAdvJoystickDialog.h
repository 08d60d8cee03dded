// The program's 2D ENV page: for now it shows its name.
#pragma once

#include "HighLevel/PageStandIns.h"

namespace UC {

class CProgramAdvJoystickDialog : public CNamedPage
{
public:
    CProgramAdvJoystickDialog() : CNamedPage("CProgramAdvJoystickDialog") {}
};

}  // namespace UC
