// The rack page of the product's own template; its module list and commands join with the module editor pages.
#pragma once

#include "HighLevel/CLayerTemplate.h"

namespace UC {

class CRackDialog : public CLayerTemplate
{
public:
    CRackDialog();

    // The module list joins with the rack issue; until then the page shows and removes nothing.
    int8_t RemoveSelectedModule() override { return -1; }
    void RebuildModuleList() override {}
    void UpdateView() override {}
    int8_t GetSelectedModule() override { return -1; }
};

}  // namespace UC
