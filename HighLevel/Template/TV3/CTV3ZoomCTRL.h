// The TV3 zoom page of the control section: the volume and the expression-pedal switch.
#pragma once

#include "HighLevel/Template/TV3/CTV3ZoomPage.h"

namespace UC {

class CTV3ZoomCTRL : public CTV3ZoomPage
{
public:
    explicit CTV3ZoomCTRL(CConnectionDialog* inUnused = nullptr, CConnectionDialog* inUnused2 = nullptr);
};

}  // namespace UC
