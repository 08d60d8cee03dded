// The editor page of the CV modulators: AM offset, gain and DC offset beside the picture of the
// module's signal flow, drawn where the page is at drawing time.
#pragma once

#include "HighLevel/CModulePage.h"

namespace UC {

class CKalvexCVModulator : public CModulePage
{
public:
    enum : int8_t { kAmOffset, kGain, kDcOffset, kNavCount };
    static constexpr Colour kFlowBlue = 0x001F;
    static constexpr Colour kNodeOrange = 0x7E4B;

    explicit CKalvexCVModulator(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
    void DrawContent() override;

private:
    void DrawSignalFlow();
};

}  // namespace UC
