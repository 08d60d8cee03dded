// The ZR46 second touch-response zoom page: aftertouch into the sub oscillator's speed and paths.
#pragma once

#include "HighLevel/Template/ZR46/CZR46ZoomPage.h"

namespace UC {

class CZR46Touch2 : public CZR46ZoomPage
{
public:
    // The registry's argument is ignored: a zoom page has no paired connection page.
    explicit CZR46Touch2(CConnectionDialog* inConnectionDialog = nullptr);

    void DrawContent() override;
};

}  // namespace UC
