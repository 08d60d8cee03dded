// The ZR46 amplifier zoom page: the levels into each amplifier, the amplifier envelope and the output level.
#pragma once

#include "HighLevel/Template/ZR46/CZR46ZoomPage.h"

namespace UC {

class CZR46Vca_FULL : public CZR46ZoomPage
{
public:
    // The registry's argument is ignored: a zoom page has no paired connection page.
    explicit CZR46Vca_FULL(CConnectionDialog* inConnectionDialog = nullptr);
};

}  // namespace UC
