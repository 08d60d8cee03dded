// The base of the pages that show one module editor beside the rack or patch view.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CLayerTemplate : public CDialog
{
public:
    // Hides the module editor shown now and opens the module's editor with its connection page;
    // the editors join with the module-dialog registry, until then the request is only remembered.
    virtual void OpenModuleDialog(int32_t inModuleId, int16_t inModuleType, int32_t inFlag);
    int32_t GetOpenedModuleId() const { return mOpenedModuleId; }
    int16_t GetOpenedModuleType() const { return mOpenedModuleType; }

private:
    int32_t mOpenedModuleId = -1;
    int16_t mOpenedModuleType = -1;
};

}  // namespace UC
