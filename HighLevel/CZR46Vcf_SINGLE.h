// The editor page of one ZR46 filter: cutoff, resonance and type.
#pragma once

#include "HighLevel/CFamilyModulePage.h"

namespace UC {

class CZR46Vcf_SINGLE : public CFamilyModulePage
{
public:
    enum : int8_t { kCutoff, kResonance, kType, kNavCount };

    explicit CZR46Vcf_SINGLE(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
};

}  // namespace UC
