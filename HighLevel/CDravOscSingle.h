// The editor page of one Dravik oscillator: range, coarse and fine tune, shape.
#pragma once

#include "HighLevel/CFamilyModulePage.h"

namespace UC {

class CDravOscSingle : public CFamilyModulePage
{
public:
    enum : int8_t { kRange, kCoarse, kFine, kShape, kNavCount };

    explicit CDravOscSingle(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
};

}  // namespace UC
