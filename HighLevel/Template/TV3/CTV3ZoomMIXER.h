// The TV3 zoom page of the VCO mixer: the VCO-1 level.
#pragma once

#include "HighLevel/Template/TV3/CTV3ZoomPage.h"

namespace UC {

class CTV3ZoomMIXER : public CTV3ZoomPage
{
public:
    explicit CTV3ZoomMIXER(CConnectionDialog* inUnused = nullptr, CConnectionDialog* inUnused2 = nullptr);
};

}  // namespace UC
