// The ZR46 mix zoom page: the picture of the mix, brilliance and resonance sliders, bound to nothing.
#pragma once

#include "HighLevel/Template/ZR46/CZR46ZoomPage.h"

namespace UC {

class CZR46Mix : public CZR46ZoomPage
{
public:
    // The registry's argument is ignored: a zoom page has no paired connection page.
    explicit CZR46Mix(CConnectionDialog* inConnectionDialog = nullptr);
};

}  // namespace UC
