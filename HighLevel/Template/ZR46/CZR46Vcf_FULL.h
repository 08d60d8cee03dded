// The ZR46 filter zoom page: high-pass and low-pass cut-off and resonance and the filter envelope of both channels.
#pragma once

#include "HighLevel/Template/ZR46/CZR46ZoomPage.h"

namespace UC {

class CZR46Vcf_FULL : public CZR46ZoomPage
{
public:
    // The registry's argument is ignored: a zoom page has no paired connection page.
    explicit CZR46Vcf_FULL(CConnectionDialog* inConnectionDialog = nullptr);
};

}  // namespace UC
