// The editor page of one Wexa oscillator: three sliders, range and waveform.
#pragma once

#include "HighLevel/CFamilyModulePage.h"

namespace UC {

class CWexaVco : public CFamilyModulePage
{
public:
    enum : int8_t { kFrequency, kFine, kWidth, kRange, kWaveform, kNavCount };

    explicit CWexaVco(CConnectionDialog* inConnectionDialog);

    void SetModule(int32_t inModuleId) override;
    // Has each bound control shown again from its parameter, without the dialog's own Update.
    void Update() override;
};

}  // namespace UC
