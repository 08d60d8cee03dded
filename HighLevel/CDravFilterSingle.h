// The editor page of one Dravik filter: frequency and emphasis.
#pragma once

#include "HighLevel/CFamilyModulePage.h"

namespace UC {

class CDravFilterSingle : public CFamilyModulePage
{
public:
    enum : int8_t { kFrequency, kEmphasis, kNavCount };

    explicit CDravFilterSingle(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
};

}  // namespace UC
