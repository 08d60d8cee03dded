// One step of the sequencer's bar view: the step's pitch offset as a bar about a zero line, its
// step flags as colours and marks.
#pragma once

#include "LowLevel/SliderControl.h"

namespace UC {

class CRectangleBar : public SliderControl
{
public:
    CRectangleBar(int32_t inSequence, int32_t inStep, int32_t inStyle);
    // 1 or 2; ignored when built with style 0 or already at the style.
    void SetStyle(int32_t inStyle);
    // Takes the step value, the step's flag bits, the sequence's on switch and the step count.
    void ParameterChanged(UIParameter* inParameter, int16_t inValue) override;
    void DrawControl() override;

    // The step value's semitone offset in the sequence's range, as the step's value text shows it.
    int32_t SemitoneOffset() const;

    Colour mStepColour = 0;
    Colour mMarkColour;
    Colour mGridColour;
    int32_t mSequence;
    int32_t mStep;
    int32_t mStyle;
    uint8_t mFlagA = 0;
    uint8_t mFlagB = 0;
    uint8_t mGateOn = 1;
    uint8_t mOutOfLoop = 0;
    uint8_t mSequenceOn = 1;

private:
    void SetStyleSize();
    bool TakeFlag(uint8_t& ioFlag, bool inValue);
    void DrawBeatDots(int32_t inFirstRow, int32_t inSecondRow);
    void DrawStepBar(int32_t inZero, bool inInLoop);
    void DrawMarks();
};

}  // namespace UC
