// The ZR46 ring-modulator zoom page: the five parameters of effect unit 1 and the lines that join them.
#pragma once

#include "HighLevel/Template/ZR46/CZR46ZoomPage.h"

namespace UC {

class CZR46RingMod_FULL : public CZR46ZoomPage
{
public:
    // The registry's argument is ignored: a zoom page has no paired connection page.
    explicit CZR46RingMod_FULL(CConnectionDialog* inConnectionDialog = nullptr);

    void DrawContent() override;
};

}  // namespace UC
