// The rack page of the product's own template; its module list and commands join with the module editor pages.
#pragma once

#include "HighLevel/CLayerTemplate.h"

namespace UC {

class CRackDialog : public CLayerTemplate
{
public:
    CRackDialog();
};

}  // namespace UC
