// The JOYSTK page: for now it shows its name.
#pragma once

#include "HighLevel/PageStandIns.h"

namespace UC {

class CJoystickLiveDialog : public CNamedPage
{
public:
    CJoystickLiveDialog() : CNamedPage("CJoystickLiveDialog") {}
};

}  // namespace UC
