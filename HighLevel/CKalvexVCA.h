// The editor page of the voice amplifiers: the pan of the bound output and the level at which its
// voice reaches the program's effects mixer.
#pragma once

#include "HighLevel/CModulePage.h"

namespace UC {

class CKalvexVCA : public CModulePage
{
public:
    enum : int8_t { kPan, kLevel, kNavCount };
    static constexpr int32_t kEffectsMixer = 59;

    explicit CKalvexVCA(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
    // The effects mixer's level of an output: "SLICE1 LEVEL" (7) for module 22 to 19 for 25.
    static int32_t LevelParameter(int32_t inModuleId) { return 4 * inModuleId - 81; }
};

}  // namespace UC
