// The base of the pages that show one module editor beside the rack or patch view.
#include "HighLevel/CLayerTemplate.h"

namespace UC {

void CLayerTemplate::OpenModuleDialog(int32_t inModuleId, int16_t inModuleType, int32_t inFlag)
{
    (void)inFlag;
    mOpenedModuleId = inModuleId;
    mOpenedModuleType = inModuleType;
}

}  // namespace UC
