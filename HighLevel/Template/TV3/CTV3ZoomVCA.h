// The TV3 zoom page of the amplifier: the level slider and the inverted four-way LFO switch.
#pragma once

#include "HighLevel/Template/TV3/CTV3ZoomPage.h"

namespace UC {

class CTV3ZoomVCA : public CTV3ZoomPage
{
public:
    explicit CTV3ZoomVCA(CConnectionDialog* inUnused = nullptr, CConnectionDialog* inUnused2 = nullptr);
};

}  // namespace UC
