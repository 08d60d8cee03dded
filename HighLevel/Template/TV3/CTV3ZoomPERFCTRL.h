// The TV3 zoom page of the performance controls: the bender and LFO switches; their sliders, knobs and lower switches
// are bound to nothing.
#pragma once

#include "HighLevel/Template/TV3/CTV3ZoomPage.h"

namespace UC {

class CTV3ZoomPERFCTRL : public CTV3ZoomPage
{
public:
    explicit CTV3ZoomPERFCTRL(CConnectionDialog* inUnused = nullptr, CConnectionDialog* inUnused2 = nullptr);
};

}  // namespace UC
