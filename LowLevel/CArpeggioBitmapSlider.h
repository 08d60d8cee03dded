// The slider of the effect and arpeggiator pages: the program slider's artwork on a track of any height.
#pragma once

#include "LowLevel/SliderControl.h"

namespace UC {

class CArpeggioBitmapSlider : public SliderControl
{
public:
    CArpeggioBitmapSlider(int16_t inHeight, Colour inBackgroundColour);
    void DrawControl() override;
    // Forgets the drawn position, so that the next value is drawn whatever it is.
    void ForgetPosition() { mPosition = -1; }

    Colour mUpColour;
    Colour mDownColour;
    Colour mBackgroundColour;

private:
    void DrawTrack();
};

}  // namespace UC
