// The editor page of one Wexa filter: type and three sliders.
#pragma once

#include "HighLevel/CFamilyModulePage.h"

namespace UC {

class CWexaVcf : public CFamilyModulePage
{
public:
    enum : int8_t { kType, kFrequency, kFine, kResonance, kNavCount };

    explicit CWexaVcf(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
    // Has each bound control shown again from its parameter, without the dialog's own Update.
    void Update() override;
};

}  // namespace UC
