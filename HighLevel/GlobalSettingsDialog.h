// The SETTING page: for now it shows its name.
#pragma once

#include "HighLevel/PageStandIns.h"

namespace UC {

class GlobalSettingsDialog : public CNamedPage
{
public:
    GlobalSettingsDialog() : CNamedPage("GlobalSettingsDialog") {}
};

}  // namespace UC
