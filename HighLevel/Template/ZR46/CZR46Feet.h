// The ZR46 footage zoom page: the range of the two main oscillators between the footage marks.
#pragma once

#include "HighLevel/Template/ZR46/CZR46ZoomPage.h"

namespace UC {

class CZR46Feet : public CZR46ZoomPage
{
public:
    // The registry's argument is ignored: a zoom page has no paired connection page.
    explicit CZR46Feet(CConnectionDialog* inConnectionDialog = nullptr);
};

}  // namespace UC
