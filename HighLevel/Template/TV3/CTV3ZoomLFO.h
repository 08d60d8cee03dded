// The TV3 zoom page of the LFO: rate, delay and the waveform selector.
#pragma once

#include "HighLevel/Template/TV3/CTV3ZoomPage.h"

namespace UC {

class CTV3ZoomLFO : public CTV3ZoomPage
{
public:
    explicit CTV3ZoomLFO(CConnectionDialog* inUnused = nullptr, CConnectionDialog* inUnused2 = nullptr);
};

}  // namespace UC
