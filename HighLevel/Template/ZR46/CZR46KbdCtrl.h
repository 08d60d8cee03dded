// The ZR46 keyboard-control zoom page: keyboard scaling of brilliance and level.
#pragma once

#include "HighLevel/Template/ZR46/CZR46ZoomPage.h"

namespace UC {

class CZR46KbdCtrl : public CZR46ZoomPage
{
public:
    // The registry's argument is ignored: a zoom page has no paired connection page.
    explicit CZR46KbdCtrl(CConnectionDialog* inConnectionDialog = nullptr);
};

}  // namespace UC
