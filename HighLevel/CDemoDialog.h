// The DEMO page: for now it shows its name.
#pragma once

#include "HighLevel/PageStandIns.h"

namespace UC {

class CDemoDialog : public CNamedPage
{
public:
    CDemoDialog() : CNamedPage("CDemoDialog") {}
};

}  // namespace UC
