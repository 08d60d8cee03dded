// The TV3 zoom page of VCO-1: the cross modulation by VCO-2, the range and the waveform selector.
#pragma once

#include "HighLevel/Template/TV3/CTV3ZoomPage.h"

namespace UC {

class CTV3ZoomVCO1 : public CTV3ZoomPage
{
public:
    explicit CTV3ZoomVCO1(CConnectionDialog* inUnused = nullptr, CConnectionDialog* inUnused2 = nullptr);

    // Binds the controls, then lets the WAVEFORM knob follow the current slot's waveform code 1:12 too.
    void Update() override;
    // Unbinds the controls and takes the knob off the 1:12 it follows.
    void UnbindParameters() override;

private:
    // The slot whose 1:12 the knob joined, 0 for none; the parameter is looked up again by its address,
    // so a rebuilt slot leaves no stale pointer here.
    int32_t mWaveTarget = 0;
    void LeaveWaveOut();
};

}  // namespace UC
