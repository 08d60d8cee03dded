// The module-79 parameters of a TV3 slot: the waveform selectors with their tables on the standard
// modules, the LFO selector that follows the LFO shape, and the switch that routes the LFO frequency
// modulation to one or both oscillators.
#pragma once

#include <cstdint>

#include "HighLevel/Template/WatchedParameter.h"
#include "HighLevel/UIParameter/KalvexUIParameter.h"

namespace UC {

class UIParameterForTV3Template : public KalvexUIParameter, public UIParameterListener
{
public:
    static constexpr int32_t kVcoFmSwitch = 7;
    static constexpr int32_t kVcoFmLfoSlider = 8;
    static constexpr int32_t kLfoWaveform = 27;
    static constexpr int32_t kVco1Waveform = 28;
    static constexpr int32_t kVco2Waveform = 29;

    using KalvexUIParameter::KalvexUIParameter;
    // Leaves the listeners of the parameter it follows and its own.
    ~UIParameterForTV3Template() override;

    // The table of the standard module's word on the first extra action, then the standard ranges.
    void InitRange() override;
    virtual void OnLinkedParameterChanged(UIParameter* inParameter, int16_t inValue);
    void FollowLfoShape(int16_t inValue);
    // Routes the depth 79:8 of this parameter's slot to the connections that the value names.
    void RouteVcoModulation(int16_t inValue);

    // Follows (or stops following) another parameter's changes.
    void Follow(UIParameter* inParameter) { mFollowed.Watch(this, inParameter); }
    void StopFollowing() { mFollowed.Unwatch(this); }

    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void ParameterDestroyed(UIParameter* inParameter) override { mFollowed.Forget(inParameter); }

private:
    WatchedParameter mFollowed;
};

}  // namespace UC
