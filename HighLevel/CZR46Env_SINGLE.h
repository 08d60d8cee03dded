// The editor page of one ZR46 envelope: five sliders, three slope knobs and the sustain switch.
#pragma once

#include "HighLevel/CFamilyModulePage.h"

namespace UC {

class CZR46Env_SINGLE : public CFamilyModulePage
{
public:
    enum : int8_t { kInitialLevel, kAttackLevel, kAttack, kDecay, kRelease, kAttackSlope, kDecaySlope, kReleaseSlope,
                    kSustain, kNavCount };

    explicit CZR46Env_SINGLE(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
};

}  // namespace UC
