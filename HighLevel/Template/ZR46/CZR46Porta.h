// The ZR46 portamento zoom page: sustain, portamento, a two-knob section and the pedal assignments.
#pragma once

#include "HighLevel/Template/ZR46/CZR46ZoomPage.h"

namespace UC {

class CZR46Porta : public CZR46ZoomPage
{
public:
    // The registry's argument is ignored: a zoom page has no paired connection page.
    explicit CZR46Porta(CConnectionDialog* inConnectionDialog = nullptr);

    void DrawContent() override;
};

}  // namespace UC
