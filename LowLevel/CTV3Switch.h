// The TV3 template's lever switch of two to four positions.
#pragma once

#include "LowLevel/SimpleGraphicControl.h"

namespace UC {

class CTV3Switch : public SimpleGraphicControl
{
public:
    CTV3Switch(int32_t inPositions, bool inLarge, Colour inLeverColour, bool inReversed);

    // The raw value is the position: the parameter's range is 0 to positions - 1.
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void SetUserData(uint32_t inUserData) override { mUserData = static_cast<int32_t>(inUserData); }
    uint32_t GetUserData() override { return static_cast<uint32_t>(mUserData); }
    void DrawControl() override;

    int32_t mPositions;
    uint8_t mLarge;
    Colour mLeverColour;
    int32_t mSelected = 0;
    int32_t mLeverRadius;
    int32_t mStep;
    int32_t mUserData = 1;
    uint8_t mReversed;
};

}  // namespace UC
