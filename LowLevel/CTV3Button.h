// The TV3 template's square push-button with its small red lamp.
#pragma once

#include "LowLevel/SimpleGraphicControl.h"

namespace UC {

class CTV3Button : public SimpleGraphicControl
{
public:
    CTV3Button(int32_t inNumber, Colour inColour, bool inLarge, bool inLit);

    // Index 7 at 0 puts the lamp out and ends the binding; index 9 lights it for number v + 5,
    // index 10 for number v + 1.
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void SetUserData(uint32_t inUserData) override { mUserData = static_cast<int32_t>(inUserData); }
    uint32_t GetUserData() override { return static_cast<uint32_t>(mUserData); }
    void DrawControl() override;

    // The frame colour of a face colour.
    static Colour EdgeColour(Colour inFace);

    int32_t mNumber;
    Colour mColour;
    uint8_t mLarge;
    uint8_t mLit;
    int16_t mLampX;
    int16_t mLampY;
    int16_t mLampRadius;
    int32_t mUserData = 1;
};

}  // namespace UC
