// The ZR46 oscillator zoom page: pulse-width modulation, pulse width and waveforms of both channels, and the detune of channel II.
#pragma once

#include "HighLevel/Template/ZR46/CZR46ZoomPage.h"

namespace UC {

class CZR46Vco_FULL : public CZR46ZoomPage
{
public:
    // The registry's argument is ignored: a zoom page has no paired connection page.
    explicit CZR46Vco_FULL(CConnectionDialog* inConnectionDialog = nullptr);
};

}  // namespace UC
