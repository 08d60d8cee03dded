// A volume that can be muted: while muted the DSPs hear 0 and changes only move the kept value.
#pragma once

#include "HighLevel/UIParameter/KalvexUIParameter.h"

namespace UC {

class UIParameterLayerVolume : public KalvexUIParameter
{
public:
    using KalvexUIParameter::KalvexUIParameter;

    int16_t GetValue() override;
    SoftSingle GetPhysicalValue() override;
    uint8_t GetUnit() override;
    void SetValueInternal(bool inFromIO, int16_t inValue, int16_t inRelative, int16_t inMultiplier, bool inWrap,
                          bool inNoStore) override;

    void SetEnabled(bool inEnabled);
    bool IsEnabled() const { return mEnabled; }
    // UI thread.
    void SetActive(bool inMuted);
    bool IsActive() const { return mActive; }

private:
    bool IsMuted() const { return mEnabled && mActive; }

    bool mEnabled = false;
    bool mActive = false;
    int16_t mKeptValue = 0;
    uint8_t mKeptUnit = 0;
    SoftSingle mKeptPhysicalValue;
};

}  // namespace UC
