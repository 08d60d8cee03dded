// The TV3 zoom page of the VCO modulator: the LFO and envelope depths, their destination and the pulse-width
// modulation.
#pragma once

#include "HighLevel/Template/TV3/CTV3ZoomPage.h"

namespace UC {

class CTV3ZoomVCOMOD : public CTV3ZoomPage
{
public:
    explicit CTV3ZoomVCOMOD(CConnectionDialog* inUnused = nullptr, CConnectionDialog* inUnused2 = nullptr);
};

}  // namespace UC
