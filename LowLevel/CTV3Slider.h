// The TV3 template's slider, in a small and a large size.
#pragma once

#include "LowLevel/SliderControl.h"

namespace UC {

class CTV3Slider : public SliderControl
{
public:
    CTV3Slider(int32_t inWord, bool inLarge, Colour inBackgroundColour, Colour inCapColour);
    void DrawControl() override;

    // trunc(position x factor) in single precision.
    int32_t Travel(int32_t inPosition) const { return static_cast<int32_t>(static_cast<float>(inPosition) * mFactor); }

    int32_t mLength = 50;
    Colour mUpColour;
    Colour mDownColour;
    Colour mBackgroundColour;
    Colour mCapColour;
    int32_t mWord;
    uint8_t mLarge;
    float mFactor;
    int32_t mCapOffset;
};

}  // namespace UC
