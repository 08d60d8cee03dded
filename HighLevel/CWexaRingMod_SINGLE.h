// The editor page of the Wexa ring modulator: depth and rate.
#pragma once

#include "HighLevel/CFamilyModulePage.h"

namespace UC {

class CWexaRingMod_SINGLE : public CFamilyModulePage
{
public:
    enum : int8_t { kDepth, kRate, kNavCount };

    explicit CWexaRingMod_SINGLE(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
};

}  // namespace UC
