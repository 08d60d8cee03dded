// The multi's ZONES page: for now it shows its name.
#pragma once

#include "HighLevel/PageStandIns.h"

namespace UC {

class ZonesDialog : public CNamedPage
{
public:
    ZonesDialog() : CNamedPage("ZonesDialog") {}
};

}  // namespace UC
