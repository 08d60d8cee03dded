// The ZR46 touch-response zoom page: velocity and aftertouch into the high-pass cut-off and the amplifier of both channels.
#pragma once

#include "HighLevel/Template/ZR46/CZR46ZoomPage.h"

namespace UC {

class CZR46Touch1 : public CZR46ZoomPage
{
public:
    // The registry's argument is ignored: a zoom page has no paired connection page.
    explicit CZR46Touch1(CConnectionDialog* inConnectionDialog = nullptr);
};

}  // namespace UC
