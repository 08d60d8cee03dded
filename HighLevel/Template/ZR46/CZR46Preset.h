// The ZR46 tone selector zoom page: two rows of preset buttons that bind nothing.
#pragma once

#include "HighLevel/Template/ZR46/CZR46ZoomPage.h"

namespace UC {

class CZR46Preset : public CZR46ZoomPage
{
public:
    // The registry's argument is ignored: a zoom page has no paired connection page.
    explicit CZR46Preset(CConnectionDialog* inConnectionDialog = nullptr);

    // The enter switches act only on the page's own node, where they close the page.
    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
};

}  // namespace UC
