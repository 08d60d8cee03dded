// The editor page of the frequency shifter: the scale, the amount of shift and the mixture of the
// current slot's module 35, bound again at every update.
#pragma once

#include "HighLevel/CModulePage.h"

namespace UC {

class CKQWDiruriShifter : public CModulePage
{
public:
    enum : int8_t { kScale, kAmount, kMixture, kNavCount };
    static constexpr int32_t kShifterModule = 35;
    static constexpr Colour kPageGrey = 0x4A52;

    explicit CKQWDiruriShifter(CConnectionDialog* inConnectionDialog);

    // Binds the three controls to the current slot's module 35, whatever module the page was given.
    void Update() override;
};

}  // namespace UC
