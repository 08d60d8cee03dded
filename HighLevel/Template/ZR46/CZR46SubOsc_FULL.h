// The ZR46 sub-oscillator zoom page: its shape, speed and the three depths, with the wave icons.
#pragma once

#include "HighLevel/Template/ZR46/CZR46ZoomPage.h"

namespace UC {

class CZR46SubOsc_FULL : public CZR46ZoomPage
{
public:
    // The registry's argument is ignored: a zoom page has no paired connection page.
    explicit CZR46SubOsc_FULL(CConnectionDialog* inConnectionDialog = nullptr);
};

}  // namespace UC
