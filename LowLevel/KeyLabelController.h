// A value label whose parameter can be set by playing a key on the keyboard (key learn).
#pragma once

#include "LowLevel/CLabelController.h"
#include "LowLevel/MidiListener.h"

namespace UC {

class KeyLabelController : public CLabelController, public MidiListener
{
public:
    KeyLabelController(int16_t inWidth, int16_t inHeight, Colour inTextColour, Colour inBackgroundColour,
                       uint32_t inFontId, uint32_t inFlags, int32_t inMargin);
    ~KeyLabelController() override;

    void StartKeyLearn();
    void StopKeyLearn();
    void OnMidiEvent(uint32_t inMessage) override;

    bool IsLearning() const { return mLearning != 0; }

private:
    uint8_t mLearning = 0;
};

}  // namespace UC
