// The editor page of the envelopes: delay, the ADSR with its sustain switch, the predecay and the
// three slopes; no control depends on another.
#pragma once

#include "HighLevel/CModulePage.h"

namespace UC {

class CKalvexEnv : public CModulePage
{
public:
    enum : int8_t {
        kDelay, kAttack, kDecay, kSustainSwitch, kSustain, kRelease, kPredecayTime, kPredecayLevel,
        kAttackSlope, kDecaySlope, kReleaseSlope, kNavCount
    };

    explicit CKalvexEnv(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
};

}  // namespace UC
