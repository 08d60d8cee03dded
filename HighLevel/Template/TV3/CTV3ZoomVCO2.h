// The TV3 zoom page of VCO-2: sync, low range, the re-mapped coarse tune, fine tune and the waveform selector.
#pragma once

#include "HighLevel/Template/TV3/CTV3ZoomPage.h"

namespace UC {

class CTV3ZoomVCO2 : public CTV3ZoomPage
{
public:
    explicit CTV3ZoomVCO2(CConnectionDialog* inUnused = nullptr, CConnectionDialog* inUnused2 = nullptr);
};

}  // namespace UC
